/*
 * Collects image paths by reading the same data the scene is built from, without creating a node.
 * runImages starts one FileImages walk at the world file, adds the car, driver and vehicle assets
 * to that walk, and then appends backgrounds and sheet textures. The walk recurses through maps
 * and lists and opens each further file that an "assetFile" key names. All of it writes into a
 * single vector, in the order found.
 */
#include "play/RunImages.h"

#include "play/GameplayLayer.h"
#include "play/LevelEntry.h"
#include "play/SubmarineLayer.h"

#include "app/CharacterManager.h"
#include "level/LevelImagePaths.h"
#include "level/LevelUtils.h"
#include "overlays/OverlayArt.h"

#include "engine/files/FileUtils.h"
#include "engine/sprites/SpriteSheet.h"

#include <set>

namespace {

// Walks a level or asset file as the node factory would build it: every
// sprite's image, and the files of the assets it places (read once each).
class FileImages {
public:
    // Keeps a reference to images, so the vector must outlive this object. The folder comes from
    // the world file and serves for assets named inside other assets too.
    FileImages(const std::string& worldFile, std::vector<std::string>& images)
        : folder_(LevelUtils::removeLastPathComponent(worldFile)), images_(images) {}

    void addFile(const std::string& path) {
        // The path is marked before the file is read, so assets that name each other, or
        // themselves, end the recursion here.
        if (!visited_.insert(path).second) return;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        if (files->isFileExist(path)) addValues(files->getValueMapFromFile(path));
    }
    // An asset file by its name in a level file, beside the world file.
    void addAsset(const std::string& assetFile) { addFile(folder_ + assetFile + ".plist"); }

private:
    void addValues(const engine::ValueMap& map) {
        const auto image = map.find("imageFileName");
        if (image != map.end() && image->second.getType() == engine::Value::Type::STRING) {
            const auto folder = map.find("relativeImagePath");
            // The device suffix is not guessed: the editor's sheets live
            // inside its resource root, which takes none.
            images_.push_back(spriteImagePath(image->second.asString(),
                                              folder == map.end() ? std::string() : folder->second.asString(), ""));
        }
        const auto asset = map.find("assetFile");
        if (asset != map.end() && asset->second.getType() == engine::Value::Type::STRING) addAsset(asset->second.asString());
        // Visits the two keys handled above again, but harmlessly: their values are strings, and
        // addValue passes over anything that is neither map nor list.
        for (const auto& [key, value] : map) addValue(value);
    }
    void addValue(const engine::Value& value) {
        if (value.getType() == engine::Value::Type::MAP) addValues(value.asValueMap());
        if (value.getType() != engine::Value::Type::VECTOR) return;
        for (const engine::Value& element : value.asValueVector()) addValue(element);
    }

    std::string folder_;
    std::vector<std::string>& images_;
    std::set<std::string> visited_;
};

void addSheetTexture(const char* plist, std::vector<std::string>& images) {
    engine::ValueMap sheet;
    // The sheet has to be read, not just found, because its texture path is derived from its
    // contents.
    if (engine::FileUtils::getInstance()->isFileExist(plist) && engine::readSpriteSheet(plist, sheet)) {
        images.push_back(engine::spriteSheetTexturePath(plist, sheet));
    }
}

} // namespace

std::vector<std::string> runImages(const std::string& worldFile, const engine::ValueMap& level) {
    std::vector<std::string> images;
    FileImages files(worldFile, images);
    files.addFile(worldFile);
    // The car and driver are those selected at this moment; a list made before the selection
    // changes names the old ones.
    const CharacterManager* characters = CharacterManager::getInstance();
    files.addAsset(CharacterManager::getCarFileNameWithType(characters->getSelectedCarType()));
    files.addAsset(CharacterManager::getDriverFileNameWithType(characters->getSelectedDriverType()));
    for (const char* vehicle :
         {SubmarineLayer::kPropellerCarFile, SubmarineLayer::kElephantCarFile, SubmarineLayer::kChickenCarFile}) {
        files.addAsset(vehicle);
    }
    for (const std::string& background : level_entry::backgrounds(level)) images.push_back(background);
    addSheetTexture(GameplayLayer::kWorldSheet, images);
    addSheetTexture(overlay_art::kSheet, images);
    return images;
}
