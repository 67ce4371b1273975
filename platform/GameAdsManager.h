#pragma once

// Answers of the ad networks, delivered on the engine thread.
class GameAdsManagerDelegate {
public:
    // True when the rewarded video was watched to the reward.
    virtual void videoAdsCompleted(bool completed) = 0;
    virtual void interstitialDidDismissScreen() = 0;
    virtual void interstitialDidFail() = 0;

protected:
    ~GameAdsManagerDelegate() = default;
};

// The banner, the two interstitials and the rewarded video of the Java side.
// Stateless: the delegate lives in the bridge. Engine thread only.
class GameAdsManager {
public:
    static GameAdsManager* getInstace();

    // Null clears; the delegate is never owned.
    void setDelegate(GameAdsManagerDelegate* delegate);
    // For a delegate that goes: clears it only while it is the one set.
    void clearDelegate(GameAdsManagerDelegate* delegate);

    void showBanerView(bool flag);
    void hideBanerView();
    bool isBanerViewShowed();

    void showInterstitial();
    void showSecondaryInterstitial();
    // The Java side loads interstitials on its own and shows one when it can.
    bool isInterstatialReady();

    bool isRewardVideoAdsAvailable();
    void loadRewardVideoAds();
    // The outcome arrives later as videoAdsCompleted.
    void playRewardVideoAds();

private:
    GameAdsManager() = default;
};
