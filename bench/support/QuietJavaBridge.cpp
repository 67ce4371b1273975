// Linked into every benchmark: there is no Java side here, so the bridge's
// debug line for each call it cannot make would only bury the figures.

#include "engine/base/Log.h"
#include "engine/base/LogWriter.h"

namespace {

const bool bridgeQuiet = (engine::setLogShownFrom(engine::ANDROID_LOG_INFO), true);

} // namespace
