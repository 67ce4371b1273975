#pragma once

// What a killed process forgets: the game manager, the result screen's
// offer counters, then everything forgetCoreProcess forgets. The settings
// store is the caller's to keep or drop. For tests and benchmarks.
void forgetGameProcess();
