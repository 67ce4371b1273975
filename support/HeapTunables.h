#pragma once

#include <malloc.h>

// A measuring aid for this machine, not a gain on a phone: glibc gives the
// top of its heap back and maps large blocks afresh as soon as they are
// freed, so Mesa's buffers of every frame fault their pages in again each
// frame. Keeping them makes the host's and the benchmarks' figures measure
// the game rather than the kernel's page faults. Call once, at start.
inline void keepHeapPagesForMeasuring() {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // glibc's largest
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}
