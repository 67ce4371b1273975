#pragma once

// Receives the back key from the Java side when the featured-app splash may
// answer it. Held as a plain pointer by the bridge; never deleted through it.
class FeaturedAppDelegate {
public:
    virtual void shouldShowFeaturedApp() = 0;

protected:
    ~FeaturedAppDelegate() = default;
};
