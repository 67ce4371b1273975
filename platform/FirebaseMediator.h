#pragma once

// Push-notification registration. This platform's Java side registers on its
// own, so both operations are empty; the game calls them at the moments the
// other platforms need.
class FirebaseMediator {
public:
    static FirebaseMediator* getInstance();
    virtual bool init();

    void configure();
    void registerRemoteNotification();

private:
    FirebaseMediator() = default;
};
