/*
 * Counts launches and returns to the foreground, and at the configured interval shows a downloaded
 * picture as a splash above a scene. init() must come before showFeaturedApp(), since it sets the
 * address, version and local path that the show relies on. showFeaturedApp() either puts up the
 * picture on disk or starts a download whose successful completion calls it again. The version
 * saved through SharedMediator says which picture the file holds, so it is updated when a picture
 * arrives or is dropped.
 */
#include "platform/FeaturedAppManager.h"

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "platform/ConfigManager.h"
#include "platform/ConfigValues.h"
#include "platform/DownloadManager.h"
#include "platform/SharedMediator.h"
#include "platform/SplashLayer.h"
#include "platform/android/JavaBridge.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

namespace {

constexpr const char* kSplashVersionKey = "SPLASH_VERSION";
constexpr const char* kLaunchCounterKey = "FAAppDidFinishLaunchingIndex";
constexpr const char* kForegroundCounterKey = "FAAppWillEnterForegroundIndex";
constexpr int kSplashZOrder = INT_MAX;

// Returned by value, so the settings stay valid whatever becomes of the dictionary they were read
// from.
engine::ValueMap featuredAppSettings() {
    return configMap(ConfigManager::sharedConfigManager()->getDetails(), "FeaturedApp");
}

// init() runs before every periodic show; the folder is added once, not
// once per show. Search paths are reported in full, below the resource root.
void addPackagedFolderOnce(const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    const std::string full = files->getDefaultResourceRootPath() + folder + "/";
    if (std::find(paths.begin(), paths.end(), full) == paths.end()) files->addSearchPath(folder);
}

// An empty child that tells when its scene leaves the screen or is freed,
// so the manager never keeps a scene that has gone.
class ParentWatch : public engine::Node {
public:
    static ParentWatch* create(std::function<void()> left) {
        return engine::createWith(&ParentWatch::initWithCallback, std::move(left));
    }
    bool initWithCallback(std::function<void()> left) {
        left_ = std::move(left);
        return Node::init();
    }
    ~ParentWatch() override { notify(); }

    void onExit() override {
        Node::onExit();
        notify();
    }
    void disarm() { left_ = nullptr; }

private:
    void notify() {
        // The callback is moved out before it runs, so leaving the screen and being freed later
        // report only once.
        if (std::function<void()> left = std::exchange(left_, nullptr)) left();
    }

    std::function<void()> left_;
};

} // namespace

void FeaturedAppManager::setParent(engine::Scene* parent) {
    // Drops the previous scene's watch first; otherwise that scene's exit would clear the new
    // parent.
    takeParent();
    if (!parent) return;
    ParentWatch* watch = ParentWatch::create([this] {
        parent_ = nullptr;
        parentWatch_ = nullptr;
    });
    // Without a watch nothing would clear the pointer when the scene goes, so the parent stays
    // null.
    if (!watch) return;
    parent_ = parent;
    parentWatch_ = watch;
    parent->addChild(watch);
}

engine::Scene* FeaturedAppManager::takeParent() {
    engine::Scene* parent = std::exchange(parent_, nullptr);
    if (auto* watch = static_cast<ParentWatch*>(std::exchange(parentWatch_, nullptr))) {
        // Disarmed before removal, because removal can make the watch exit, and a late report from
        // it could clear a parent set since.
        watch->disarm();
        watch->removeFromParent();
    }
    return parent;
}

FeaturedAppManager* FeaturedAppManager::getInstance() {
    static FeaturedAppManager* instance = [] {
        auto* manager = new FeaturedAppManager();
        manager->init();
        return manager;
    }();
    return instance;
}

void FeaturedAppManager::init() {
    SharedMediator* mediator = SharedMediator::sharedMediator();
    // featured refers into this local, which therefore has to live as long as featured is read.
    const engine::ValueMap details = ConfigManager::sharedConfigManager()->getDetails();
    const engine::ValueMap& featured = configMap(details, "FeaturedApp");
    const bool moreAppsOnBack = configValue(configMap(details, "MoreApps"), "ShowMoreAppsUsingBack").asBool();
    const bool featuredAppOnBack = configValue(featured, "ShowFeaturedAppUsingBack").asBool();
    featuredAppDelegate_ = this;
    showMoreAndFeaturedAppVariable(moreAppsOnBack, featuredAppOnBack, featuredAppDelegate_);

    const bool lowResolution = mediator->isSDDevices();
    splashVersion_ = configValue(featured, "SpashVersion").asInt();
    // The configured address is a prefix joined without a separator: "pictures/" gives
    // "pictures/featured-hd.png".
    pictureURL_ = configValue(featured, "SpashURL").asString() + "featured-" + (lowResolution ? "sd.png" : "hd.png");
    appURL_ = configValue(featured, "AndroidAppURL").asString();
    addPackagedFolderOnce(lowResolution ? "FApp-sd" : "FApp-hd");

    const std::string directory = engine::FileUtils::getInstance()->getWritablePath() + "featuredApp/";
    if (!mediator->isFileExist(directory)) mediator->createDirectoryAtPath(directory);
    localPicturePath_ = directory + "featured.png";
    // The shown flag is left alone: it follows the splash on screen, and
    // clearing it here would let a periodic trigger stack a second splash.
}

void FeaturedAppManager::appDidFinishLaunching() {
    countTrigger("AppDidFinishLaunching", kLaunchCounterKey);
}

void FeaturedAppManager::appWillEnterForeground() {
    countTrigger("AppWillEnterForeground", kForegroundCounterKey);
}

void FeaturedAppManager::countTrigger(const char* periodKey, const char* counterKey) {
    const int period = configValue(featuredAppSettings(), periodKey).asInt();
    if (period == 0) return;
    SharedMediator* mediator = SharedMediator::sharedMediator();
    // With a period of 3 the counts 3, 6 and 9 trigger a show. The counter is saved whether or not
    // one is due, but stands still while the period is 0.
    const int counted = mediator->getIntForKey(counterKey) + 1;
    if (counted != 0 && counted % period == 0) {
        init();
        showFeaturedApp();
    }
    mediator->setIntForKey(counted, counterKey);
    mediator->synchronize();
}

bool FeaturedAppManager::newSpashAvailabale() {
    return SharedMediator::sharedMediator()->getIntForKey(kSplashVersionKey) != splashVersion_;
}

void FeaturedAppManager::showFeaturedApp() {
    const bool pictureReady = engine::FileUtils::getInstance()->isFileExist(localPicturePath_) && !newSpashAvailabale();
    if (!pictureReady) {
        // One download at a time; its successful completion calls this method again, so the
        // request already under way serves this call too.
        if (downloading_) return;
        downloading_ = true;
        downloadingVersion_ = splashVersion_;
        DownloadManager::sharedManager()->sendRequest(
            pictureURL_, localPicturePath_,
            [this](DMRequest* request, bool success, int code) { requestCompleteBlock(request, success, code); },
            nullptr);
        return;
    }
    // Takes the chosen scene even if no splash follows, so it serves one attempt only.
    engine::Scene* parent = takeParent();
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (shown_ || parent == nullptr) return;
    engine::Sprite* picture = engine::Sprite::create(localPicturePath_);
    if (picture == nullptr) {
        // No new request is made here, since a file that never loads would otherwise be downloaded
        // over and over. The next call fetches it again.
        forgetPicture();
        return;
    }
    SplashLayer* splash = SplashLayer::createWithSplash(picture);
    if (splash == nullptr) return;
    splash->setAppURL(appURL_);
    parent->addChild(splash, kSplashZOrder);
    splash->disableTouchesOnLayer(parent);
    shown_ = true;
    splash->setSplashAlreadyShow(shown_);
}

// Removing the file matters by itself: with a configured version of 0 the reset version would
// still count as current.
void FeaturedAppManager::forgetPicture() {
    engine::FileUtils::getInstance()->removeFile(localPicturePath_);
    SharedMediator::sharedMediator()->setIntForKey(0, kSplashVersionKey);
}

void FeaturedAppManager::requestCompleteBlock(DMRequest* /*request*/, bool success, int /*code*/) {
    // Cleared on failure too, so a later trigger can try again, and before showFeaturedApp(),
    // which may need another download.
    downloading_ = false;
    if (!success) return;
    // The new picture overwrote the old one under the same path; a texture
    // cached from the old one would otherwise be shown in its place.
    engine::TextureCache::getInstance()->removeTextureForKey(localPicturePath_);
    // If version 4 was requested and the configuration moved to 5 meanwhile, 4 is stored; the call
    // below then finds it outdated and fetches 5.
    SharedMediator::sharedMediator()->setIntForKey(downloadingVersion_, kSplashVersionKey);
    showFeaturedApp();
}

void FeaturedAppManager::shouldShowFeaturedApp() {
    showFeaturedApp();
}
