#pragma once

#include <malloc.h>

// A measuring aid for this machine, not a gain on a phone: glibc gives the
// top of its heap back and maps large blocks afresh as soon as they are
// freed, so Mesa's buffers of every frame fault their pages in again each
// frame. Keeping them makes the host's and the benchmarks' figures measure
// the game rather than the kernel's page faults. One heap for every thread:
// with an arena each, the texture cache's decode workers would each keep
// the high-water mark of whatever decodes happened to land on them, and
// resident memory would creep up in steps of a picture over a session.
// Call once, at start, before any thread.
inline void keepHeapPagesForMeasuring() {
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // glibc's largest
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}
