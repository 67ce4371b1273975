#pragma once

#include <optional>
#include <string>

// Where the level runtime looks for the images that the editor named. The
// editor saved folders from its own project tree, in which "res-hd" is the
// resource root.

// What follows the first "res-hd" and the one separator after it; empty
// when nothing follows; none without "res-hd".
std::optional<std::string> pathAfterResourceRoot(const std::string& path);

// A sprite's image from its "imageFileName" and "relativeImagePath": sheets
// of a "Levels/" folder live in "Spritesheets/"; a folder inside "res-hd" is
// taken from there; any other folder gets the device suffix.
std::string spriteImagePath(const std::string& file, const std::string& folder, const std::string& deviceSuffix);

// A textured shape's image from its "relativeImagePath": the file in its
// innermost folder, whose name takes the device suffix ("Textures" and
// "-hd" give "Textures-hd/file"). A path without "res-hd" is read as a path
// from the resource root as it stands.
std::string shapeImagePath(const std::string& relativeImagePath, const std::string& deviceSuffix);

