#pragma once

#include <cstdio>
#include <cstdlib>

// A property every input must keep. Failing it aborts, which libFuzzer and
// the replay test both report as a crash on that input.
#define FUZZ_CHECK(condition)                                                                       \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)
