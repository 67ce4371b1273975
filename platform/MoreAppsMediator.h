#pragma once

// Lets the screen that owns the More Apps button veto or follow the opening
// of the maker's store page.
class MoreAppsDelegate {
public:
    virtual bool moreAppsShouldShow() = 0;
    virtual void moreAppsDidShow() = 0;

protected:
    ~MoreAppsDelegate() = default;
};

// Opens the store's page of the maker's apps. Engine thread only.
class MoreAppsMediator {
public:
    static MoreAppsMediator* sharedMediator();

    // Null clears; the delegate is never owned.
    void setDelegate(MoreAppsDelegate* delegate);
    // Only with a delegate that agrees; it hears of the opening first.
    void showMoreApps();
    // Lifecycle hooks the app calls; the store page needs nothing from them.
    void appDidFinishLaunching();
    void appWillEnterForeground();

private:
    MoreAppsMediator() = default;

    MoreAppsDelegate* delegate_ = nullptr;
};
