/*
 * Lays a menu of buttons and a set of particle emitters over the scene that the base class loads,
 * and turns presses into events, web pages or screen changes. Building runs once, in
 * initWithContentOfFile, from constant tables at the top. A press then goes to one of two
 * handlers, which read the sender's tag, ask pressAllowed, play the click and act. The flag
 * leaving_ ties them together: it takes the result of the call that opens the next screen, so a
 * failed opening leaves it false. Several singletons hold pointers into the menu from init until
 * the destructor clears them.
 */
#include "screens/MainMenu.h"

#include "app/GameNavigator.h"
#include "app/SoundManager.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "platform/ConfigManager.h"
#include "platform/FeaturedAppManager.h"
#include "platform/FirebaseMediator.h"
#include "platform/InterstatialManager.h"
#include "platform/SharedMediator.h"
#include "screens/ButtonFaces.h"
#include "screens/DailyRewardManager.h"

#include <string>

namespace {

constexpr const char* kCategory = "Main Menu";
// Both faces of a circular button use the same icon and differ only in this value: 127 at rest,
// 255 while pressed.
constexpr uint8_t kGlassNormal = 127;
constexpr uint8_t kGlassPressed = 255;
constexpr float kBottomIconScale = 0.54f;

// The process makes its one registration from the first main menu that
// stays up long enough.
bool remoteNotificationDue = true;

// The position is relative to origin_, which addButtons adds. The tag comes from MainMenu::Tag and
// selects both the label and the action in menuItemPressed.
struct CircularButton {
    int tag;
    const char* icon;
    float x, y;
};
const CircularButton kCircularButtons[] = {
    {MainMenu::kCharacterShopTag, "MenuIcons/shop-01-01.png", 125, 320},
    {MainMenu::kSettingsTag, "MenuIcons/setting-02-01.png", 295, 519},
    {MainMenu::kMoreAppsTag, "MainMenu/icon_MoreApp.png", 662, 519},
    {MainMenu::kCoinShopTag, "MenuIcons/coin-shop-01-01.png", 830, 323},
};

// In tag order, at x = 300 + 90 * tag.
const char* const kBottomIcons[] = {"MenuIcons/fb-likes-01-01.png", "MenuIcons/help-01-01.png",
                                    "MenuIcons/achievements-01-01.png", "MenuIcons/leaderboard-02-01.png",
                                    "MenuIcons/rate-01-01.png"};

// The table is built without a menu at hand, so a row can only name its parent; addEmitters looks
// up the actual node.
struct Emitter {
    const char* file;
    float x, y;
    enum { kBackUI, kUI, kGameWorld } parent;
};
const Emitter kEmitters[] = {
    {"Particles/new/Livlivi TOP.plist", 490, 613, Emitter::kBackUI},
    {"Particles/new/Livlivi Bottom.plist", 490, 574, Emitter::kBackUI},
    {"Particles/new/Livlivi Bottom.plist", 490, 574, Emitter::kBackUI},
    {"Particles/new/Bubble-1.plist", 215, 116, Emitter::kBackUI},
    {"Particles/new/Bubble-1.plist", 144, 97, Emitter::kUI},
    {"Particles/new/Bubble-1.plist", 773, 84, Emitter::kUI},
    {"Particles/new/Nakadi L.plist", 316, 336, Emitter::kUI},
    {"Particles/new/Nakadi R.plist", 642, 331, Emitter::kUI},
    {"Particles/new/mcvane 1.plist", 428, 78, Emitter::kUI},
    {"Particles/new/mcvane 2.plist", 570, 86, Emitter::kUI},
    {"Particles/new/mcvane 3.plist", 625, 98, Emitter::kUI},
    {"Particles/new/Nacilakebi.plist", 594, 301, Emitter::kUI},
    {"Particles/new/Play.plist", 474, 340, Emitter::kGameWorld},
};

void sendPress(const char* label) { SharedMediator::sharedMediator()->sendEvent(kCategory, "Button Pressed", label, 1); }

// The cast yields null for a null sender or one that is not a node. The -1 lies outside both tag
// ranges, so the handlers label such a press "Unknown" and take their default case.
int tagOf(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    return item ? item->getTag() : -1;
}

} // namespace

MainMenu::MainMenu() {
    // Frees the screens left before, ahead of this one's images.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// The singletons outlive this menu, so the layer, menu and delegate pointers handed out in
// initWithContentOfFile have to be withdrawn here, or a later callback would reach a destroyed
// object.
MainMenu::~MainMenu() {
    DailyRewardManager::getInstance()->setParentLayer(nullptr, nullptr);
    MoreAppsMediator::sharedMediator()->setDelegate(nullptr);
    FeaturedAppManager::getInstance()->setParent(nullptr);
}

MainMenu* MainMenu::createSceneWithContentsOfFile(const std::string& levelFile) {
    return engine::createWith(&MainMenu::initWithContentOfFile, levelFile);
}

// The base call comes first because the nodes that addButtons and addEmitters attach to belong to
// the loaded scene. origin_ must also be set before those two, since they add it to each position.
bool MainMenu::initWithContentOfFile(const std::string& levelFile) {
    if (!LevelScene::initWithContentOfFile(levelFile)) return false;
    origin_ = engine::Director::getInstance()->getAppendedOrigin();
    scheduleOnce([this](float elapsed) { registerRemoteNotification(elapsed); }, kRemoteNotificationDelay,
                 "registerRemoteNotification");
    MoreAppsMediator::sharedMediator()->setDelegate(this);
    InterstatialManager::sharedManager()->onEnter();
    SharedMediator::sharedMediator()->trackView("MainMenu");
    addButtons();
    addEmitters();
    // This has to follow addButtons, which sets menu_; earlier the manager would be given a null
    // menu.
    DailyRewardManager* reward = DailyRewardManager::getInstance();
    reward->setParentLayer(getUINode() ? getUINode() : this, menu_);
    reward->checkAvailability();
    return true;
}

void MainMenu::addButtons() {
    engine::RefVector<engine::MenuItem> items;
    // The two tag enums overlap: tag 1 is the character shop among the upper buttons and help in
    // the bottom row. bottomRow therefore fixes at creation which handler an item calls, as the
    // tag alone cannot tell them apart.
    auto add = [&](engine::Node* normal, engine::Node* selected, int tag, float x, float y, bool bottomRow) {
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            normal, selected, [this, bottomRow](engine::Ref* sender) {
                bottomRow ? bottomMenuItemPressed(sender) : menuItemPressed(sender);
            });
        // An item that could not be made is left out and the others keep their tags and places.
        if (!item) return;
        item->setTag(tag);
        item->setPosition(origin_ + engine::Vec2(x, y));
        items.pushBack(item);
    };
    add(engine::Sprite::create("MainMenu/Play-01.png"), engine::Sprite::create("MainMenu/Play-02.png"), kPlayTag, 490,
        328, false);
    // The tag doubles as the index into kBottomIcons, so the icons must keep the order of
    // BottomTag. The row runs from x = 300 for tag 0 to x = 660 for tag 4.
    for (int tag = kLikeTag; tag <= kRateUsTag; ++tag) {
        add(plateWithIcon("MainMenu/Button-01.png", kBottomIcons[tag], kBottomIconScale),
            plateWithIcon("MainMenu/Button-02.png", kBottomIcons[tag], kBottomIconScale), tag, 300 + 90.0f * tag, 85,
            true);
    }
    for (const CircularButton& button : kCircularButtons) {
        add(circularFace(button.icon, kGlassNormal), circularFace(button.icon, kGlassPressed), button.tag, button.x,
            button.y, false);
    }
    menu_ = engine::Menu::createWithArray(items);
    // The item positions already include origin_, so the menu itself adds no offset.
    menu_->setPosition(engine::Vec2(0, 0));
    engine::Node* world = getGameWorldNode();
    (world ? world : this)->addChild(menu_, 1);
}

void MainMenu::addEmitters() {
    for (const Emitter& emitter : kEmitters) {
        engine::Node* parent = emitter.parent == Emitter::kBackUI ? getBackUINode()
                               : emitter.parent == Emitter::kUI   ? getUINode()
                                                                  : getGameWorldNode();
        // The game world emitter gets order -1 because the menu sits in the same node at order 1;
        // the emitter thus stays behind the buttons.
        addEmitter(parent ? parent : this, emitter.file, origin_ + engine::Vec2(emitter.x, emitter.y),
                   emitter.parent == Emitter::kGameWorld ? -1 : 0);
    }
}

void MainMenu::registerRemoteNotification(float) {
    if (!remoteNotificationDue) return;
    // Cleared before the call and shared by all menus of the process, so a menu built later
    // returns at the check above.
    remoteNotificationDue = false;
    engine::trace::Event("mainmenu.notifications.registered");
    FirebaseMediator::getInstance()->registerRemoteNotification();
}

// The handlers ask this before the click sound and the event, so an ignored press leaves only a
// trace.
bool MainMenu::pressAllowed(const char* label) {
    if (!leaving_) return true;
    engine::trace::Event("mainmenu.press.ignored").field("button", label);
    return false;
}

void MainMenu::openConfiguredPage(const char* dictionary, const char* key) {
    // entry refers into this local map, which must therefore live until the address has been
    // copied into url.
    engine::ValueMap details = ConfigManager::sharedConfigManager()->getDetails();
    const engine::ValueMap& entry = details[dictionary].asValueMap();
    auto address = entry.find(key);
    const std::string url = address != entry.end() ? address->second.asString() : std::string();
    if (url.empty()) {
        engine::trace::Event("mainmenu.page.missing").field("entry", dictionary).field("key", key);
        return;
    }
    SharedMediator::sharedMediator()->openUrl(url);
}

void MainMenu::menuItemPressed(engine::Ref* sender) {
    // Indexed by Tag, so the order must follow the enum.
    static const char* const kLabels[] = {"Play", "Character Shop", "Settings", "More Apps", "CoinShop"};
    const int tag = tagOf(sender);
    const char* label = tag >= kPlayTag && tag <= kCoinShopTag ? kLabels[tag] : "Unknown";
    if (!pressAllowed(label)) return;
    SoundManager::getInstance()->playButtonSound();
    GameNavigator* game = GameNavigator::getInstance();
    switch (tag) {
    case kPlayTag: {
        sendPress(label);
        auto* play = dynamic_cast<engine::MenuItem*>(sender);
        // Play is disabled before the map is opened and enabled again only if that failed; the
        // other buttons rely on leaving_ alone.
        if (play) play->setEnabled(false);
        leaving_ = game && game->openMapScene(false);
        if (play && !leaving_) play->setEnabled(true);
        break;
    }
    case kCharacterShopTag:
        sendPress(label);
        leaving_ = game && game->openUpgradeCharacterMenu();
        break;
    case kSettingsTag:
        sendPress(label);
        leaving_ = game && game->openSettingsScene();
        break;
    // Opening a page does not leave the menu, so leaving_ stays false and the buttons go on
    // working.
    case kMoreAppsTag:
        sendPress(label);
        openConfiguredPage("MoreApps", "DeveloperURL");
        break;
    case kCoinShopTag:
        sendPress(label);
        leaving_ = game && game->openCoinsShopScene();
        break;
    default:
        break;
    }
}

// Works like menuItemPressed but reads the tag as a BottomTag. Only help can set leaving_; the
// other cases leave this screen in place.
void MainMenu::bottomMenuItemPressed(engine::Ref* sender) {
    static const char* const kLabels[] = {"Like", "Help", "Achievments", "Leaderboard", "Rateus"};
    const int tag = tagOf(sender);
    const char* label = tag >= kLikeTag && tag <= kRateUsTag ? kLabels[tag] : "Unknown";
    if (!pressAllowed(label)) return;
    SoundManager::getInstance()->playButtonSound();
    SharedMediator* mediator = SharedMediator::sharedMediator();
    GameNavigator* game = GameNavigator::getInstance();
    switch (tag) {
    case kLikeTag:
        sendPress(label);
        openConfiguredPage("FaceBook", "likeUrl");
        break;
    case kHelpTag:
        if (game) {
            // Help is switched on before level 0 starts loading, so the setting is in place when
            // that screen is built. The press is reported afterwards, even when there is no
            // navigator.
            game->setHelpEnable();
            leaving_ = game->openLoadingScene(0);
        }
        sendPress(label);
        break;
    case kAchievementsTag:
        sendPress(label);
        mediator->showAchievements();
        break;
    case kLeaderboardTag:
        sendPress(label);
        mediator->showLeaderboard();
        break;
    case kRateUsTag:
        sendPress(label);
        mediator->openRateus();
        break;
    default:
        break;
    }
}
