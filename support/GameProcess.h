#pragma once

// What a killed process forgets: the game manager, then everything
// forgetCoreProcess forgets. The settings store is the caller's to keep or
// drop. For tests and benchmarks.
void forgetGameProcess();
