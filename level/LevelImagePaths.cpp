/*
 * Rewrites image paths from the editor's project tree for the game: sprites and shapes share the
 * cut at the resource root, but a shape then keeps only its innermost folder and file.
 */
#include "level/LevelImagePaths.h"

#include "level/LevelUtils.h"

namespace {

constexpr std::string_view kResourceRoot = "res-hd";

} // namespace

std::optional<std::string> pathAfterResourceRoot(const std::string& path) {
    const std::size_t root = path.find(kResourceRoot);
    if (root == std::string::npos) return std::nullopt;
    // The added 1 steps over the separator: in "proj/res-hd/UI/" the root is at 5, so the rest
    // starts at 5 + 6 + 1 = 12 and is "UI/". A path ending in "res-hd" puts the start past the
    // end, where substr would throw, hence the size test.
    const std::size_t rest = root + kResourceRoot.size() + 1;
    return rest < path.size() ? path.substr(rest) : std::string();
}

std::string spriteImagePath(const std::string& file, const std::string& folder, const std::string& deviceSuffix) {
    // Tested first, so a "Levels/" folder inside the resource root goes to the sprite sheets too.
    if (folder.find("Levels/") != std::string::npos) return "Spritesheets/" + file;
    if (std::optional<std::string> rest = pathAfterResourceRoot(folder)) return *rest + file;
    return LevelUtils::getImagePathWithFilename(file, folder, deviceSuffix);
}

std::string shapeImagePath(const std::string& relativeImagePath, const std::string& deviceSuffix) {
    const std::string path = pathAfterResourceRoot(relativeImagePath).value_or(relativeImagePath);
    const std::string file = LevelUtils::getLastPathComponent(path);
    std::string folder = LevelUtils::getLastPathComponent(LevelUtils::removeLastPathComponent(path));
    // The suffix belongs to the folder's name, not after its separator.
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return LevelUtils::getImagePathWithFilename(file, folder, deviceSuffix);
}

