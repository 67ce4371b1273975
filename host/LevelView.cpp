#include "host/LevelView.h"

#include "level/LevelAsset.h"
#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelScene.h"
#include "level/physics/LevelBox2dDebugDrawNode.h"

#include "engine/data/Value.h"
#include "engine/files/FileUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace host {

namespace {

constexpr int kDefaultDesignWidth = 960;
constexpr int kDefaultDesignHeight = 640;
constexpr const char* kAssetExtension = ".lvasset";
constexpr const char* kPlistExtension = ".plist";
// Above anything a level places, so the shapes lie over the sprites.
constexpr int kPhysicsShapesZOrder = std::numeric_limits<int>::max();

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A path given on the command line names a file of the current folder when
// one is there, else a file of the resources.
std::string levelPathOf(const std::string& file) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) return std::filesystem::absolute(file, ignored).string();
    return file;
}

// Where the file lies on disk; empty when nowhere.
std::string fullPathOf(const std::string& file) {
    return engine::FileUtils::getInstance()->fullPathForFilename(levelPathOf(file));
}

// The asset's file on disk and the name levels give it ("Name.lvasset").
struct AssetFile {
    AssetFile(std::string disk, std::string name) : path(std::move(disk)), levelName(std::move(name)) {}
    std::string path;
    std::string levelName;
};

// The content keeps every asset in the resources' Levels/ folder, where a
// bare name ("Name.lvasset") is looked for when no such file is elsewhere.
constexpr const char* kAssetFolder = "Levels/";

AssetFile assetFileOf(const std::string& file) {
    const std::string onDisk = endsWith(file, kPlistExtension) ? file : file + kPlistExtension;
    const std::filesystem::path given(onDisk);
    const std::string name = given.filename().string();
    std::string path = fullPathOf(onDisk);
    if (path.empty() && !given.has_parent_path()) path = fullPathOf(kAssetFolder + onDisk);
    return AssetFile(path, name.substr(0, name.size() - std::string(kPlistExtension).size()));
}

// One screen of the default design resolution around a game world node.
engine::ValueMap viewerLevel() {
    const std::string design =
        "{" + std::to_string(kDefaultDesignWidth) + "," + std::to_string(kDefaultDesignHeight) + "}";
    engine::ValueMap device{{"size", engine::Value(design)}, {"suffix", engine::Value("")}, {"ratio", engine::Value(1)}};
    engine::ValueMap world{{"nodeType", engine::Value("LevelGameWorldNode")}, {"name", engine::Value("GameWorld")}};
    return engine::ValueMap{{"designResolution", engine::Value(design)},
                            {"devices", engine::Value(engine::ValueVector{engine::Value(device)})},
                            {"children", engine::Value(engine::ValueVector{engine::Value(world)})}};
}

// The world's shapes redrawn in each visit: after the frame's step, and
// last among the game world's children, after every node followed its body.
class PhysicsShapesNode : public LevelBox2dDebugDrawNode {
public:
    void setWorld(b2World* world) { world_ = world; }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override {
        redrawWorld(world_);
        LevelBox2dDebugDrawNode::visit(renderer, parentTransform, parentFlags);
    }

private:
    b2World* world_ = nullptr;
};

// A new folder of this process alone (made with mkdtemp, so nobody else's
// file or link can stand in for it); empty when none can be made.
std::filesystem::path newScratchFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "host-asset-view-XXXXXX").string();
    if (error || !::mkdtemp(pattern.data())) return {};
    return pattern;
}

LevelScene* openAssetView(const std::string& file) {
    const AssetFile asset = assetFileOf(file);
    if (asset.path.empty()) {
        std::fprintf(stderr, "host: no asset file %s\n", file.c_str());
        return nullptr;
    }
    const std::filesystem::path folder = newScratchFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "host: no temporary folder for the asset view\n");
        return nullptr;
    }
    std::error_code error;
    // The asset is read from the level's own folder, so it goes beside it;
    // the level takes the asset's name, which its load traces, and is found
    // through the scratch folder as the first search path.
    std::filesystem::copy_file(asset.path, folder / (asset.levelName + kPlistExtension),
                               std::filesystem::copy_options::overwrite_existing, error);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    LevelScene* scene = nullptr;
    if (!error && files->writeValueMapToFile(viewerLevel(), (folder / asset.levelName).string())) {
        files->addSearchPath(folder.string(), true);
        scene = LevelScene::createWithContentOfFile(asset.levelName);
    }
    if (scene) {
        const std::string name = asset.levelName.substr(0, asset.levelName.size() - std::string(kAssetExtension).size());
        if (LevelAsset* node = LevelAsset::createWithName(name, asset.levelName, scene->getGameWorldNode())) {
            const engine::Size design = scene->getDesignResolutionSize();
            node->setPosition(scene->getDesignOffset() + engine::Vec2(design.width / 2, design.height / 2));
        }
    }
    files->setSearchPaths(searchPaths);
    files->purgeCachedEntries();
    std::filesystem::remove_all(folder, error);
    return scene;
}

} // namespace

DesignSize designSizeOfLevelFile(const std::string& file) {
    const std::string path = isAssetFile(file) ? std::string() : fullPathOf(file);
    LevelDictionary* level = path.empty() ? nullptr : LevelDictionary::createWithContentsOfFile(path);
    const engine::Size design = level ? level->sizeForKey("designResolution") : engine::Size();
    // NaN compares false either way: only a finite, positive size is taken.
    const bool usable = design.width > 0.0f && design.height > 0.0f && std::isfinite(design.width) &&
                        std::isfinite(design.height);
    if (!usable) {
        return DesignSize(static_cast<float>(kDefaultDesignWidth), static_cast<float>(kDefaultDesignHeight));
    }
    return DesignSize(design.width, design.height);
}

bool isAssetFile(const std::string& file) {
    return endsWith(file, kAssetExtension) || endsWith(file, std::string(kAssetExtension) + kPlistExtension);
}

LevelScene* openLevelView(const std::string& file) {
    if (isAssetFile(file)) return openAssetView(file);
    return LevelScene::createWithContentOfFile(levelPathOf(file));
}

void showPhysicsShapes(LevelScene& scene) {
    engine::Node* world = scene.getGameWorldNode();
    b2World* physics = scene.getBox2dWorld();
    if (!world || !physics) return;
    if (PhysicsShapesNode* shapes = levelCreate<PhysicsShapesNode>(&PhysicsShapesNode::init)) {
        shapes->setWorld(physics);
        world->addChild(shapes, kPhysicsShapesZOrder);
    }
}

} // namespace host
