/*
 * Loads a level file into a physics scene and gives access to its root nodes and Box2D settings.
 * Loading reads the devices, sets up the engine scene and builds the children; gravity,
 * boundaries, late loading and the contact handler come after, once a game world node is known to
 * exist. The world settings are forwarded to that node, which is found by type and cached; without
 * it the setters do nothing and the getters return null or zero. The hooks at the end are defaults
 * that do nothing.
 */
#include "level/LevelScene.h"

#include "level/LevelArray.h"
#include "level/LevelCast.h"
#include "level/LevelDevice.h"
#include "level/LevelDictionary.h"
#include "level/LevelGameWorldNode.h"
#include "level/LevelLoadTrace.h"
#include "level/LevelMessages.h"
#include "level/LevelCreation.h"
#include "level/LevelRootLayerNode.h"
#include "level/LevelScreen.h"
#include "level/LevelTextForms.h"
#include "level/physics/LevelBodyShape.h"
#include "level/physics/LevelBox2dCollisionHandling.h"
#include "level/physics/LevelShapeGeometry.h"

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"

LevelScene* LevelScene::createWithContentOfFile(const std::string& path) {
    return levelCreate<LevelScene>(&LevelScene::initWithContentOfFile, path);
}

bool LevelScene::isLevelScene(const engine::Node* node) { return levelCast<const LevelScene>(node) != nullptr; }

LevelScene* LevelScene::levelSceneOf(const engine::Node* node) {
    if (!node) return nullptr;
    // The node may be the scene itself, so it is tried before the scene it belongs to. The result
    // is null when that scene is not a level scene.
    if (auto* scene = levelCast<LevelScene>(const_cast<engine::Node*>(node))) return scene;
    return levelCast<LevelScene>(node->getScene());
}

LevelScene::LevelScene() = default;

LevelScene::~LevelScene() = default;

bool LevelScene::initWithContentOfFile(const std::string& path) {
    // Made before the loading starts and told of the scene only on success, so a failed load
    // returns without that call.
    LevelLoadTrace trace(path);
    if (!loadContentOfFile(path)) return false;
    trace.loaded(*this);
    return true;
}

bool LevelScene::loadContentOfFile(const std::string& path) {
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        levelPrint("\nERROR: Could not load level file %s. The file located at %s doesn't exist.\n", path.c_str(),
                   fullPath.c_str());
        return false;
    }
    LevelDictionary* root = LevelDictionary::createWithContentsOfFile(fullPath);
    if (!root) {
        levelPrint("\nERROR: Could not load level file %s. The file located at %s does not appear to be valid.\n",
                   path.c_str(), fullPath.c_str());
        return false;
    }
    // Needed early: loadGameWorldRect multiplies its fractions by this size.
    designResolutionSize_ = root->sizeForKey("designResolution");
    const LevelArray* devices = root->arrayForKey("devices");
    if (!devices || devices->count() == 0) {
        levelPrint("\nERROR: Level doesn't contain valid devices.\n");
        return false;
    }
    for (unsigned i = 0; i < devices->count(); ++i) {
        // devices_ owns the devices; deviceEntries() hands out plain pointers to them.
        devices_.push_back(std::make_unique<LevelDevice>(devices->dictAtIndex(i)));
    }
    LevelDevice* device = LevelDevice::currentDeviceFromArray(deviceEntries());
    designOffset_ = engine::Director::getInstance()->getAppendedOrigin();
    // Comes after the file and device checks, so a bad file is turned down before the engine scene
    // is set up.
    if (!engine::Scene::initWithPhysics()) return false;

    loadingInProgress_ = true;
    // Empties the cached root nodes, so that the getters search the tree about to be built.
    backUINode_ = gameWorldNode_ = uiNode_ = nullptr;
    currentDevice_ = device;
    loadGenericInfoFromDictionary(root);
    setContentSize(device->getSize());
    engine::Scene::setPosition(engine::Vec2());
    setName(path);
    if (engine::Dictionary* traced = root->dictForKey("tracedFixtures")) tracedFixtures_ = traced;
    const engine::Color3B background = root->colorForKey("backgroundColor");
    // Colour bytes become fractions, 51 giving 0.2; the alpha is always 1.
    backgroundColor_ = engine::Color4F(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f);
    engine::Director::getInstance()->setClearColor(backgroundColor_);
    // Comes before the children, so the rectangle is already set while they load.
    loadGameWorldRect(*root);
    loadChildrenFromDictionary(root);
    // The steps below act on this node. Without this check setGlobalGravity, for one, would
    // silently drop the level's gravity.
    if (!getGameWorldNode()) {
        levelPrint("\nERROR: Level file %s has no game world node (a node of type LevelGameWorldNode).\n",
                   path.c_str());
        loadingInProgress_ = false;
        return false;
    }
    loadGlobalGravity(*root);
    loadPhysicsBoundaries(*root);
    // Runs once the whole tree, the gravity and the boundaries are in place.
    performLateLoading();
    contactHandler_ = std::make_unique<LevelBox2dCollisionHandling>(this);
    loadingInProgress_ = false;
    return true;
}

bool LevelScene::screenKeyedRect(const LevelDictionary& root, const std::string& key, engine::Rect& rect) {
    const LevelDictionary* screens = root.dictForKey(key);
    if (!screens) return false;
    const std::string screen = levelScreenKey(levelScreenFrameSize());
    // An entry for this very screen size wins over "general". When neither gives any text, the
    // function returns false and rect keeps its old value.
    const std::string text = screens->stringForKey(screens->hasKey(screen) ? screen : "general");
    if (text.empty()) return false;
    rect = levelRectFromText(text);
    return true;
}

void LevelScene::loadGameWorldRect(const LevelDictionary& root) {
    engine::Rect r;
    if (!screenKeyedRect(root, "gameWorld", r)) return;
    const engine::Size design = designResolutionSize_;
    // The file gives fractions of the design size with y running down, so y is flipped and the
    // height turned negative. For a design of 480 x 320 and no offset, {0, 0, 1, 1} becomes origin
    // (0, 320) and size (480, -320): the top left corner, reaching down to 0. The x origin takes
    // the whole offset, the y origin half of it.
    gameWorldRect_ = engine::Rect(r.origin.x * design.width + designOffset_.x,
                                  (1.0f - r.origin.y) * design.height + designOffset_.y / 2.0f,
                                  r.size.width * design.width, -r.size.height * design.height);
}

void LevelScene::loadGlobalGravity(const LevelDictionary& root) {
    if (!root.boolForKey("useGlobalGravity")) return;
    // The direction is not normalized, so its length counts too: (0, -1) with a force of 10 gives
    // (0, -10), and (0, -2) would give (0, -20).
    const engine::Vec2 gravity = root.pointForKey("globalGravityDirection") * root.floatForKey("globalGravityForce");
    // A gravity that is no finite number, or large enough to make a body's
    // weight infinite, turns every falling body's position to NaN within a
    // step, and Box2D's collision asserts on those.
    if (!levelUsableWeightFactor(gravity.x) || !levelUsableWeightFactor(gravity.y)) {
        levelLog("WARNING - GLOBAL GRAVITY {%g, %g} IS NOT A NUMBER OR TOO LARGE - NONE USED.", gravity.x, gravity.y);
        // The world keeps the gravity it already had, just as when the level does not ask for a
        // global one.
        return;
    }
    setGlobalGravity(gravity);
}

std::vector<LevelDevice*> LevelScene::deviceEntries() const {
    std::vector<LevelDevice*> entries;
    // The entries are valid only as long as devices_ keeps its elements.
    for (const auto& device : devices_) entries.push_back(device.get());
    return entries;
}

std::string LevelScene::getCurrentDeviceSuffix() const {
    if (currentDevice_) return currentDevice_->getSuffix();
    // Until a load has set the current device, the choice is made afresh on each call; with no
    // device to choose the suffix is empty.
    const LevelDevice* device = LevelDevice::currentDeviceFromArray(deviceEntries());
    return device ? device->getSuffix() : std::string();
}

namespace {

// The first descendant of class T, cached in `cached`; searched again while none exists.
template <class T>
engine::Node* rootNode(const LevelScene& scene, engine::Node*& cached) {
    // Only a hit is stored. A call made before the node exists returns null and does not stop a
    // later call from finding it.
    if (!cached) {
        const engine::Array* found = scene.getChildrenOfType<T>();
        if (found->count() > 0) cached = static_cast<engine::Node*>(found->objectAtIndex(0));
    }
    return cached;
}

} // namespace

engine::Node* LevelScene::getBackUINode() { return rootNode<LevelBackUINode>(*this, backUINode_); }

engine::Node* LevelScene::getGameWorldNode() { return rootNode<LevelGameWorldNode>(*this, gameWorldNode_); }

engine::Node* LevelScene::getUINode() { return rootNode<LevelUINode>(*this, uiNode_); }

// The static_cast holds because the cached pointer is only ever filled from a search for
// LevelGameWorldNode.
LevelGameWorldNode* LevelScene::gameWorld() { return static_cast<LevelGameWorldNode*>(getGameWorldNode()); }

b2World* LevelScene::getBox2dWorld() {
    LevelGameWorldNode* world = gameWorld();
    return world ? world->getBox2dWorld() : nullptr;
}

void LevelScene::setBox2dFixedTimeStep(float seconds) {
    // Without a game world the value is dropped, not kept for later, so this and the setters below
    // have effect only once that node is loaded.
    if (LevelGameWorldNode* world = gameWorld()) world->setBox2dFixedTimeStep(seconds);
}

void LevelScene::setBox2dMinimumTimeStep(float seconds) {
    if (LevelGameWorldNode* world = gameWorld()) world->setBox2dMinimumTimeStep(seconds);
}

void LevelScene::setBox2dVelocityIterations(int iterations) {
    if (LevelGameWorldNode* world = gameWorld()) world->setBox2dVelocityIterations(iterations);
}

void LevelScene::setBox2dPositionIterations(int iterations) {
    if (LevelGameWorldNode* world = gameWorld()) world->setBox2dPositionIterations(iterations);
}

void LevelScene::setBox2dMaxSteps(int steps) {
    if (LevelGameWorldNode* world = gameWorld()) world->setBox2dMaxSteps(steps);
}

engine::Vec2 LevelScene::getGlobalGravity() {
    LevelGameWorldNode* world = gameWorld();
    // A zero vector can mean either no gravity or no game world.
    return world ? world->getGravity() : engine::Vec2();
}

void LevelScene::setGlobalGravity(const engine::Vec2& gravity) {
    if (LevelGameWorldNode* world = gameWorld()) world->setGravity(gravity);
}

engine::Ref* LevelScene::tracedFixturesWithUUID(const std::string& uuid) const {
    // Null when the level file has no "tracedFixtures" entry.
    return tracedFixtures_ ? tracedFixtures_->objectForKey(uuid) : nullptr;
}

// ---- hooks: defaults ------------------------------------------------------

bool LevelScene::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void LevelScene::onTouchMoved(engine::Touch*, engine::Event*) {}
void LevelScene::onTouchEnded(engine::Touch*, engine::Event*) {}
void LevelScene::onTouchCancelled(engine::Touch*, engine::Event*) {}

// The default offers no creation function of its own, whatever the names passed in.
LevelNodeCreationFunction LevelScene::createNodeObjectForSubclassWithName(std::string, std::string) { return {}; }

void LevelScene::didFinishedPlayingAnimation(LevelAnimation*) {}
void LevelScene::didFinishedRepetitionOnAnimation(LevelAnimation*) {}
void LevelScene::didCutRopeJoint(LevelRopeJointNode*) {}
// False for each pair, so by default no contact is asked to be disabled.
bool LevelScene::shouldDisableContactBetweenNodes(engine::Node*, engine::Node*) { return false; }
void LevelScene::didBeginContact(const LevelContactInfo&) {}
void LevelScene::didBeginContactBetweenNodes(engine::Node*, engine::Node*, engine::Vec2, float) {}
void LevelScene::didEndContact(const LevelContactInfo&) {}
void LevelScene::didEndContactBetweenNodes(engine::Node*, engine::Node*) {}
