#pragma once

#include "engine/data/Value.h"

#include <string>
#include <vector>

// The images the play scene of a level loads by itself while it is built,
// beyond the sheets of the loading screen's list: the sprites of the world
// file and of the assets it names, the sheets of the car, its driver and the
// three vehicles, the background strip of the level entry, and the sheets
// of the play worlds and the overlays. The loading screen decodes them ahead
// so that the frame that opens the run only uploads. Paths as the texture
// cache takes them, in no particular order, possibly repeated; files that do
// not exist are left out.
std::vector<std::string> runImages(const std::string& worldFile, const engine::ValueMap& level);
