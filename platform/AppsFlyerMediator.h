#pragma once

#include <cstdint>
#include <functional>

// Reports app launches to the install-attribution service, for the share of
// installs the configuration asks for. Each install is drawn once, on its
// first launch, and keeps that answer for good. Engine thread only.
class AppsFlyerMediator {
public:
    static AppsFlyerMediator* getMediator();

    void configure();
    void trackAppLaunch();
    // Reports the launch when this install is in the reporting share.
    void tryTrackAppLaunch();

    // The draw comes from the system's cryptographic source; tests script it.
    using RandomSource = std::function<uint32_t()>;
    void setRandomSource(RandomSource source);

private:
    AppsFlyerMediator();

    bool drawIntoReportingShare();

    RandomSource random_;
};
