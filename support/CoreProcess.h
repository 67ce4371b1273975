#pragma once

// What a killed process forgets of the application core, the platform
// bridge and the engine: every core manager, the remote configuration and
// the interstitial counters, the sounds, the scenes and the caches. The settings
// store is the caller's to keep or drop. For tests and benchmarks.
void forgetCoreProcess();
