#pragma once

#include <string>

// Answers of the social network, delivered on the engine thread.
class FacebookMediatorDelegate {
public:
    virtual void facebookShareDidComplete(bool success) = 0;
    virtual void facebookInviteDidComplete(bool success) = 0;

protected:
    ~FacebookMediatorDelegate() = default;
};

// Sharing, invites and the app events the social network counts. The event
// names are the network's dashboards' keys, so they never change. Engine
// thread only.
class FacebookMediator {
public:
    static FacebookMediator* getInstance();
    virtual bool init();

    // Null clears; the delegate is never owned.
    void setDelegate(FacebookMediatorDelegate* delegate);
    // For a delegate that goes: clears it only while it is the one set.
    void clearDelegate(FacebookMediatorDelegate* delegate);

    // The result arrives as facebookShareDidComplete.
    void shareOnFacebookWithHashtag(const std::string& hashtag);
    // The result arrives as facebookInviteDidComplete.
    void inviteFromFacebook();

    void logEvent(const std::string& name);
    void completedIntro();
    void startTutorial();
    void completedTutorial();
    void openMap();
    void openCharacterShop();
    void openUpgradeShop();
    void startGame();
    void shootTutorialStart();
    void shootTutorialComplete();
    void levelComplete(int level);         // "Completed_Level_<level>"
    void tryLevel(int level, int tries);   // "Level<level>_tries_<tries>_times"
    void unlockItem(const std::string& name);

private:
    FacebookMediator() = default;
};
