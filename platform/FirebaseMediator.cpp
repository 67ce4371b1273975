/*
 * Creates the single instance on first use; its methods have no effect, so the order and number of
 * calls do not matter.
 */
#include "platform/FirebaseMediator.h"

FirebaseMediator* FirebaseMediator::getInstance() {
    static FirebaseMediator* instance = [] {
        auto* mediator = new FirebaseMediator();
        mediator->init();
        return mediator;
    }();
    return instance;
}

bool FirebaseMediator::init() { return true; }

void FirebaseMediator::configure() {}

void FirebaseMediator::registerRemoteNotification() {}
