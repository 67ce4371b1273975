/*
 * Opens the store page only after the registered delegate has agreed and been told.
 */
#include "platform/MoreAppsMediator.h"

#include "platform/PlatformSettings.h"
#include "platform/android/JavaBridge.h"

MoreAppsMediator* MoreAppsMediator::sharedMediator() {
    static MoreAppsMediator* instance = new MoreAppsMediator();
    return instance;
}

void MoreAppsMediator::setDelegate(MoreAppsDelegate* delegate) { delegate_ = delegate; }

void MoreAppsMediator::showMoreApps() {
    // Without a delegate nothing opens, and after a refusal moreAppsDidShow() is not called.
    if (!delegate_ || !delegate_->moreAppsShouldShow()) return;
    delegate_->moreAppsDidShow();
    openUrlAndroid(PlatformSettings::developerPage().c_str());
}

void MoreAppsMediator::appDidFinishLaunching() {}
void MoreAppsMediator::appWillEnterForeground() {}
