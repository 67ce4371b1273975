#pragma once

// What a killed process forgets of the application core and the engine:
// every core manager, the sounds, the scenes and the caches. The settings
// store is the caller's to keep or drop. For tests and benchmarks.
void forgetCoreProcess();
