#pragma once

#include "platform/FeaturedAppDelegate.h"

#include <string>

namespace engine {
class Node;
class Scene;
}
class DMRequest;

// Promotes another of the maker's apps with a full-screen picture over the
// current scene: every n-th launch, every n-th return to the foreground, and
// on the back key when the remote configuration's "FeaturedApp" allows. The
// picture is downloaded once per configured version into the writable
// directory. Engine thread only.
class FeaturedAppManager : public FeaturedAppDelegate {
public:
    // Created and initialised on first use.
    static FeaturedAppManager* getInstance();

    // Reads the configuration, registers for the back key and prepares the
    // picture's folder; runs again before each periodic show so that a
    // reloaded configuration applies.
    void init();

    // The scene the next splash goes on; null means the running scene. Not
    // retained: once the scene leaves the screen (or is freed) it is
    // forgotten, and a picture that arrives later goes on the running scene.
    void setParent(engine::Scene* parent);
    engine::Scene* getParent() const { return parent_; }
    void setFeaturedAppDelegate(FeaturedAppDelegate* delegate) { featuredAppDelegate_ = delegate; }
    FeaturedAppDelegate* getFeaturedAppDelegate() const { return featuredAppDelegate_; }

    void appDidFinishLaunching();
    void appWillEnterForeground();
    // Shows the splash now when its picture is on disk and current, else
    // fetches the picture (once, however often this is asked meanwhile) and
    // shows it when it arrives. Never puts a second splash over the first.
    void showFeaturedApp();
    void requestCompleteBlock(DMRequest* request, bool success, int code);
    // Whether the configured picture version differs from the one on disk.
    bool newSpashAvailabale();
    void shouldShowFeaturedApp() override;

    bool isSplashShown() const { return shown_; }
    const std::string& getPictureURL() const { return pictureURL_; }
    const std::string& getPicturePath() const { return localPicturePath_; }

private:
    FeaturedAppManager() = default;
    void countTrigger(const char* periodKey, const char* counterKey);
    // The picture on disk that would not load must not be offered again.
    void forgetPicture();
    // Takes the parent (null when none is left) and stops watching it.
    engine::Scene* takeParent();

    FeaturedAppDelegate* featuredAppDelegate_ = nullptr;
    engine::Scene* parent_ = nullptr;
    // A child of parent_ that clears it when the scene exits or goes.
    engine::Node* parentWatch_ = nullptr;
    int splashVersion_ = 0;
    std::string pictureURL_;
    std::string appURL_;
    std::string localPicturePath_;
    bool shown_ = false;
    bool downloading_ = false;
    // The version the picture on its way was asked for: a configuration
    // reloaded meanwhile must not pass the older picture off as its own.
    int downloadingVersion_ = 0;
};
