#pragma once

#include <string>

class LevelScene;

namespace host {

// The design resolution a level file was laid out for; 960 by 640 when it
// names none (asset files, which have none, are shown in such a level).
struct DesignSize {
    DesignSize(float w, float h) : width(w), height(h) {}
    float width;
    float height;
};
DesignSize designSizeOfLevelFile(const std::string& file);

// True for an asset file ("Name.lvasset", on disk "Name.lvasset.plist").
bool isAssetFile(const std::string& file);

// The scene of --level: a level file in a plain level scene, or an asset
// file built by name at the centre of a small generated level (written to a
// temporary folder of its own, removed once loaded). Null, after the
// runtime's error line, when the file cannot be loaded.
LevelScene* openLevelView(const std::string& file);

// The scene's physics world drawn over its nodes, redrawn every frame.
void showPhysicsShapes(LevelScene& scene);

} // namespace host
