#pragma once

#include "engine/base/RefPtr.h"
#include "engine/data/Value.h"
#include "engine/nodes/Layer.h"
#include "platform/AppRateus.h"
#include "platform/Interstitial.h"

#include <functional>
#include <string>

class DMRequest;

// The remote configuration ("AppConfig.plist"): loaded from the cached
// download in the writable directory when there is a usable one for this app
// version, else from the copy packaged under "Files/"; refreshed from the
// maker's server at most once a day. A layer only for its two-phase set-up;
// it is never put on a scene. Engine thread only.
class ConfigManager : public engine::Layer {
public:
    using Callback = std::function<void()>;

    // The shared instance, loaded on first use.
    static ConfigManager* sharedConfigManager();
    // Forgets the instance as a process end would; the next use loads the
    // configuration again (tests use it for restarts).
    static void destroyInstance();

    // Reloads the configuration and rebuilds both records.
    void loadConfig();
    // Downloads a fresh configuration when more than a day has passed since
    // the last attempt, then calls callback (at once when no download is due;
    // after the download, successful or not, otherwise).
    void downloadConfigFile(const Callback& callback);

    // A copy of the "Details" dictionary.
    engine::ValueMap getDetails() const;
    // Valid until the next load: fetch them at each use.
    AppRateus* getApprateus() const { return rateus_; }
    Interstitial* getInterstitial() const { return interstitial_; }

    void requestCompleteBlock(DMRequest* request, bool success, int code);

    // Where the downloaded configuration is kept, and where a download lands
    // until it has proved to be a dictionary.
    static std::string cachedConfigPath();
    static std::string downloadingConfigPath();

private:
    ConfigManager() = default;
    engine::ValueMap readConfig();
    void runCallback();

    engine::ValueMap config_;
    engine::RefPtr<AppRateus> rateus_;
    engine::RefPtr<Interstitial> interstitial_;
    Callback callback_;
};
