/*
 * Plays the comics as a chain: loadSpineWithIndex starts one, its end listener calls comicEnded,
 * and that schedules nextStep, which loads the next comic or fades out and leaves. A comic that
 * fails to load enters the same chain at comicEnded. Skip cuts in at any point by calling leave
 * directly. The flag left_ is shared by both ways out, so an action still waiting when the other
 * way has won does nothing.
 */
#include "screens/ComicsScene.h"

#include "app/GameNavigator.h"
#include "app/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/sprites/Sprite.h"
#include "platform/FacebookMediator.h"
#include "platform/FeaturedAppManager.h"
#include "screens/ScreenScene.h"

#include <string>

namespace {

constexpr int kComicZ = 10;
constexpr int kSkipZ = 100;

std::string comicFolder(int number) { return "ComicsSpine/scenes " + std::to_string(number); }

} // namespace

engine::Scene* ComicsScene::scene(int comicIndex) { return ScreenScene::createHolding("ComicsScene", create(comicIndex)); }

ComicsScene* ComicsScene::create(int comicIndex) { return engine::createWith(static_cast<bool (ComicsScene::*)(int)>(&ComicsScene::init), comicIndex); }

bool ComicsScene::init(int) {
    if (!LayerColor::initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    // Must be known before the first comic loads, since loadSpineWithIndex centres the skeleton by
    // it.
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    SoundManager::getInstance()->stopMenuBgMusic();
    loadSpineWithIndex(1);

    engine::Sprite* normal = engine::Sprite::create("MainMenu/skip.png");
    engine::Sprite* pressed = engine::Sprite::create("MainMenu/skip.png");
    // Without the picture there is no button and skipButton_ stays null, which is why its later
    // uses test it; the comics still play through to the menu.
    if (normal && pressed) {
        pressed->setScale(1.03f);
        skipButton_ = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref* sender) { menuItemPressed(sender); });
        skipButton_->setPosition(engine::Vec2(visibleSize_.width - 100, 60));
        skipButton_->setTag(0);
        engine::Menu* menu = engine::Menu::createWithItem(skipButton_);
        menu->setPosition(engine::Vec2(0, 0));
        addChild(menu, kSkipZ);
    }
    // The comics take every touch; only Skip acts on one.
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [](const std::vector<engine::Touch*>&, engine::Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    SoundManager::getInstance()->playComicsSound();
    return true;
}

void ComicsScene::loadSpineWithIndex(int comicNumber) {
    if (comic_) {
        // The old comic has to let go of its textures before the purge below, which drops only
        // those no longer in use.
        comic_->removeFromParent();
        comic_ = nullptr;
        // Each comic brings its own pictures; the ones shown before go now.
        engine::TextureCache::getInstance()->removeUnusedTextures();
    }
    // Advanced before loading can fail, or a broken comic would be tried again without end. If
    // comic 3 is missing, nextComic_ is already 4 when comicEnded runs.
    nextComic_ = comicNumber + 1;
    const std::string folder = comicFolder(comicNumber);
    engine::SkeletonAnimation* comic =
        engine::SkeletonAnimation::createWithFile(folder + "/skeleton.json", folder + "/skeleton.atlas", 1.0f);
    engine::trace::Event("comics.comic").field("number", comicNumber).field("loaded", comic != nullptr);
    if (!comic || !comic->setAnimation(0, "scenes " + std::to_string(comicNumber), false)) {
        // A comic that cannot play is passed over as if it had ended.
        comicEnded();
        return;
    }
    comic->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    comic->update(0);
    comic->setPosition(engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2));
    comic->setEndListener([this](int) { comicEnded(); });
    addChild(comic, kComicZ);
    comic_ = comic;
}

void ComicsScene::comicEnded() {
    // The delay runs on the layer and not on the comic, so it also works when no comic could be
    // loaded. It also keeps several broken comics in a row from calling each other recursively.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSwitchDelay), engine::CallFunc::create([this] { nextStep(); })}));
}

void ComicsScene::nextStep() {
    // Skip may have left while the delay was still waiting.
    if (left_) return;
    // Comic 8 sets nextComic_ to 9, which ends the chain here.
    if (nextComic_ <= kComicCount) {
        loadSpineWithIndex(nextComic_);
        return;
    }
    // The fade and the layer's delay last equally long, so the menu opens when the last picture is
    // gone. If the last comic failed, only the wait remains.
    if (comic_) comic_->runAction(engine::FadeOut::create(kFadeOutTime));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFadeOutTime), engine::CallFunc::create([this] { leave("end"); })}));
}

void ComicsScene::menuItemPressed(engine::Ref*) {
    if (left_) return;
    // Disabled before leaving so that a second tap cannot come in between; leave enables it again
    // if no menu opens.
    if (skipButton_) skipButton_->setEnabled(false);
    SoundManager::getInstance()->playButtonSound();
    leave("skip");
}

void ComicsScene::leave(const char* reason) {
    if (left_) return;
    // Set before the menu is opened, so that nothing called from here on can leave a second time.
    left_ = true;
    engine::trace::Event("comics.leave").field("reason", reason);
    SoundManager* sounds = SoundManager::getInstance();
    sounds->stopComicsSound();
    sounds->playMenuBgMusic();
    sounds->playMenuBgSound();
    GameNavigator* game = GameNavigator::getInstance();
    engine::Scene* menu = game ? game->openMainMenu() : nullptr;
    if (!menu) {
        // Nothing replaces the comics: skipping may try again.
        left_ = false;
        if (skipButton_) skipButton_->setEnabled(true);
        return;
    }
    // Reached only with a menu in place, so the intro is not reported as completed by an attempt
    // that failed.
    FeaturedAppManager::getInstance()->setParent(menu);
    FacebookMediator::getInstance()->completedIntro();
}
