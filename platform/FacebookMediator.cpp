/*
 * Passes sharing, invites and app events on to the Java bridge and keeps no state of its own. The
 * named events go through logEvent(), which hands the finished name to the bridge, and delegates
 * are registered in the bridge as well.
 */
#include "platform/FacebookMediator.h"

#include "platform/android/JavaBridge.h"

FacebookMediator* FacebookMediator::getInstance() {
    // The lambda runs once, so init() is done before anyone receives the instance.
    static FacebookMediator* instance = [] {
        auto* mediator = new FacebookMediator();
        mediator->init();
        return mediator;
    }();
    return instance;
}

bool FacebookMediator::init() { return true; }

void FacebookMediator::setDelegate(FacebookMediatorDelegate* delegate) { setFaceBookDelegate(delegate); }
void FacebookMediator::clearDelegate(FacebookMediatorDelegate* delegate) { forgetFaceBookDelegate(delegate); }

void FacebookMediator::shareOnFacebookWithHashtag(const std::string& hashtag) {
    shareOnFacebookWithHashtagAndroid(hashtag.c_str());
}
void FacebookMediator::inviteFromFacebook() { faceBookInvate(); }

void FacebookMediator::logEvent(const std::string& name) { logEventAndroid(name.c_str()); }
void FacebookMediator::completedIntro() { logEvent("Completed_Intro"); }
void FacebookMediator::startTutorial() { logEvent("Start_Tutorial"); }
void FacebookMediator::completedTutorial() { logEvent("Completed_Tutorial"); }
void FacebookMediator::openMap() { logEvent("Open_Map"); }
void FacebookMediator::openCharacterShop() { logEvent("Open_Character_Shop"); }
void FacebookMediator::openUpgradeShop() { logEvent("Open_Upgrade_Shop"); }
void FacebookMediator::startGame() { logEvent("Start_Game"); }
void FacebookMediator::shootTutorialStart() { logEvent("Start_Shoot_Tutorial"); }
void FacebookMediator::shootTutorialComplete() { logEvent("Completed_Shoot_Tutorial"); }
void FacebookMediator::levelComplete(int level) { logEvent("Completed_Level_" + std::to_string(level)); }
// Level 7 with 3 tries gives "Level7_tries_3_times"; unlike "Completed_Level_7" it has no
// underscore before the level number.
void FacebookMediator::tryLevel(int level, int tries) {
    logEvent("Level" + std::to_string(level) + "_tries_" + std::to_string(tries) + "_times");
}
// The item's name is the whole event name, so one equal to a name above would be logged as that
// event.
void FacebookMediator::unlockItem(const std::string& name) { logEvent(name); }
