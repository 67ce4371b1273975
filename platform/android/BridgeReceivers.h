#pragma once

class FeaturedAppDelegate;
class GameAdsManagerDelegate;
class FacebookMediatorDelegate;
class NativeAlertViewDelegate;

// Where the natives deliver the Java side's answers. Plain pointers, never
// owned: their owners set and clear them. Read and written on the engine
// thread only (the natives read them from the tasks they queue).
struct BridgeReceivers {
    FeaturedAppDelegate* featuredApp = nullptr;
    GameAdsManagerDelegate* ads = nullptr;
    FacebookMediatorDelegate* social = nullptr;
    NativeAlertViewDelegate* alert = nullptr;
};

BridgeReceivers& bridgeReceivers();
