// Linked into every benchmark: the heap settings of the host, before main.

#include "support/HeapTunables.h"

namespace {

const bool heapKept = (keepHeapPagesForMeasuring(), true);

} // namespace
