#pragma once

#include <ctime>

// The calling thread's CPU time, in seconds: on a machine busy with other
// work the wall time of a frame mostly measures the others.
inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
