/*
 * Supplies what the level node kinds share: reading the common dictionary keys, searching the tree
 * below a node and turning editor positions into engine ones. The mix-in stores no pointer to its
 * engine node; the methods cross between the two with LevelGetNode and LevelGetNodeProtocol, and a
 * child without the protocol ends the descent there. Generic info can be read at any time, but the
 * transformation needs the node under its parent in a level scene first, since positions are
 * worked out from both.
 */
#include "level/LevelNodeProtocol.h"

#include "level/LevelArray.h"
#include "level/LevelCast.h"
#include "level/LevelDevice.h"
#include "level/LevelDictionary.h"
#include "level/LevelScene.h"
#include "level/LevelScreen.h"
#include "level/LevelTextForms.h"
#include "level/LevelUserCustomPropertiesManager.h"
#include "level/LevelUserPropertyProtocol.h"

#include <algorithm>
#include <cmath>

// Defined here, where LevelUserPropertyProtocol is a complete type; the header only declares it,
// and unique_ptr needs the full type to delete it. The same holds for the destructor.
LevelNodeProtocol::LevelNodeProtocol() = default;

LevelNodeProtocol::~LevelNodeProtocol() = default;

void LevelNodeProtocol::setTags(const LevelArray* tags) {
    tags_.clear();
    if (!tags) return;
    for (unsigned i = 0; i < tags->count(); ++i) tags_.push_back(tags->stringAtIndex(i));
}

bool LevelNodeProtocol::containsTag(const std::string& tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

namespace {

// The first level node below `node` (depth first, parent before children)
// that matches; children that are no level nodes are skipped with their
// subtrees.
template <class Matches, class Deeper>
engine::Node* findBelow(const engine::Node* node, Matches matches, Deeper deeper) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        const LevelNodeProtocol* protocol = LevelNodeProtocol::LevelGetNodeProtocol(child);
        if (!protocol) continue;
        if (matches(*child, *protocol)) return child;
        // This calls the child's own virtual search, so a kind that overrides the search also
        // decides what is found below it.
        if (engine::Node* found = deeper(*protocol)) return found;
    }
    return nullptr;
}

// How many of the child's tags equal a searched tag; with `any`, each child
// tag counts once.
std::size_t matchingTagCount(const std::vector<std::string>& childTags, const std::vector<std::string>& searched,
                             bool any) {
    std::size_t count = 0;
    for (const std::string& childTag : childTags) {
        for (const std::string& tag : searched) {
            if (childTag != tag) continue;
            ++count;
            if (any) break;
        }
    }
    return count;
}

} // namespace

uint8_t levelOpacityFromAlpha(float alpha) {
    // Written as a negated test so that NaN, which fails every comparison, also gives 0;
    // converting NaN or an out-of-range float to uint8_t is undefined. Within the range the
    // fraction is dropped: 127.9 gives 127.
    if (!(alpha > 0.0f)) return 0;
    if (alpha >= 255.0f) return 255;
    return static_cast<uint8_t>(alpha);
}

engine::Node* LevelNodeProtocol::getChildNodeWithName(const std::string& name) const {
    return findBelow(
        LevelGetNode(this), [&](const engine::Node& child, const LevelNodeProtocol&) { return child.getName() == name; },
        [&](const LevelNodeProtocol& child) { return child.getChildNodeWithName(name); });
}

engine::Node* LevelNodeProtocol::getChildNodeWithUUID(const std::string& uuid) const {
    return findBelow(
        LevelGetNode(this), [&](const engine::Node&, const LevelNodeProtocol& child) { return child.getUuid() == uuid; },
        [&](const LevelNodeProtocol& child) { return child.getChildNodeWithUUID(uuid); });
}

engine::Array* LevelNodeProtocol::getChildrenWithTags(const std::vector<std::string>& tags, bool any) const {
    engine::Array* found = engine::Array::create();
    const engine::Node* node = LevelGetNode(this);
    // Answers the empty array rather than null, because the recursion below dereferences its
    // result without a test.
    if (!node) return found;
    for (engine::Node* child : node->getChildren()) {
        const LevelNodeProtocol* protocol = LevelGetNodeProtocol(child);
        if (!protocol) continue;
        const std::size_t count = matchingTagCount(protocol->tags_, tags, any);
        // An empty search list finds nothing with any, but matches each level node reached without
        // it, as 0 equals 0.
        if ((any && count > 0) || (!any && count == tags.size())) found->addObject(child);
        for (engine::Ref* below : *protocol->getChildrenWithTags(tags, any)) found->addObject(below);
    }
    return found;
}

void LevelNodeProtocol::loadGenericInfoFromDictionary(LevelDictionary* dictionary) {
    engine::Node* node = LevelGetNode(this);
    if (!node || !dictionary) return;
    if (dictionary->hasKey("name")) node->setName(dictionary->stringForKey("name"));
    // The uuid and the tags are set without a key test, so loading replaces whatever the node had;
    // the guarded keys leave the node's value alone when they are missing. The user property comes
    // next, and its class is handed the node before size, colour, rotation and scale have been
    // read.
    setUuid(dictionary->stringForKey("uuid"));
    setTags(dictionary->arrayForKey("tags"));
    loadUserPropertyWithDictionary(dictionary);
    if (dictionary->hasKey("size")) node->setContentSize(dictionary->sizeForKey("size"));
    if (dictionary->hasKey("colorOverlay")) node->setColor(dictionary->colorForKey("colorOverlay"));
    if (dictionary->hasKey("alpha")) node->setOpacity(levelOpacityFromAlpha(dictionary->floatForKey("alpha")));
    if (dictionary->hasKey("rotation")) node->setRotation(dictionary->floatForKey("rotation"));
    if (dictionary->hasKey("zOrder")) node->setLocalZOrder(dictionary->intForKey("zOrder"));
    if (dictionary->hasKey("scale")) {
        const engine::Vec2 scale = dictionary->pointForKey("scale");
        node->setScaleX(scale.x);
        node->setScaleY(scale.y);
    }
}

void LevelNodeProtocol::loadUserPropertyWithDictionary(LevelDictionary* dictionary) {
    engine::Node* node = LevelGetNode(this);
    if (!node || !dictionary || !dictionary->hasKey("userPropertyInfo")) return;
    std::unique_ptr<LevelUserPropertyProtocol> property(LevelUserCustomPropertiesManager::customClassInstanceWithName(
        dictionary->stringForKey("userPropertyName"), node));
    // When the manager answers null, the property the node already has stays. A new one is owned
    // from its creation on and stored only after it has been filled, so getUserProperty never
    // gives a half-loaded one.
    if (!property) return;
    property->setPropertiesFromDictionary(dictionary->dictForKey("userPropertyInfo"));
    userProperty_ = std::move(property);
}

void LevelNodeProtocol::loadTransformationInfoFromDictionary(LevelDictionary* dictionary) {
    engine::Node* node = LevelGetNode(this);
    if (!node || !dictionary) return;
    if (dictionary->hasKey("anchor")) {
        const engine::Vec2 anchor = dictionary->pointForKey("anchor");
        // Flips the anchor's y, which the file counts from the top: (0.5, 0.25) becomes (0.5,
        // 0.75).
        node->setAnchorPoint(engine::Vec2(anchor.x, 1.0f - anchor.y));
    }
    // Without "generalPosition" the node keeps its present position, even when "devicePositions"
    // is there.
    if (!dictionary->hasKey("generalPosition")) return;
    engine::Vec2 position = positionForNode(node, dictionary->pointForKey("generalPosition"));
    if (dictionary->hasKey("devicePositions")) {
        const std::string screenPosition =
            LevelDevice::devicePosition(dictionary->dictForKey("devicePositions"), levelScreenFrameSize());
        // The entry for this screen replaces the general position as a whole and goes through the
        // same conversion; an empty text leaves the general one in force.
        if (!screenPosition.empty()) position = positionForNode(node, levelPointFromText(screenPosition));
    }
    node->setPosition(position);
}

void LevelNodeProtocol::loadChildrenFromDictionary(LevelDictionary* dictionary) {
    engine::Node* node = LevelGetNode(this);
    if (!node || !dictionary) return;
    const LevelArray* children = dictionary->arrayForKey("children");
    if (!children) return;
    for (unsigned i = 0; i < children->count(); ++i) {
        // The result is ignored on purpose of the loop: null also stands for a joint, so a child
        // that gives no node does not stop the ones after it.
        if (LevelDictionary* child = children->dictAtIndex(i)) createLevelNodeWithDictionary(child, node);
    }
}

namespace {

// Whether nodes under `parent` are laid out on the design area itself.
bool placesOnDesignArea(LevelScene& scene, const engine::Node* parent) {
    // A world or UI node other than the one the scene answers counts as an ordinary parent, so its
    // children are placed from its centre.
    if (parent == &scene) return true;
    const LevelNodeProtocol* protocol = LevelNodeProtocol::LevelGetNodeProtocol(parent);
    if (!protocol) return false;
    // Only a root kind can be one of the scene's root nodes; asking the scene
    // only then keeps the lookups off every other parent.
    if (protocol->isGameWorldNode()) return parent == scene.getGameWorldNode();
    if (protocol->isUINode()) return parent == scene.getUINode();
    if (protocol->isBackUINode()) return parent == scene.getBackUINode();
    return false;
}

} // namespace

engine::Vec2 LevelNodeProtocol::positionForNode(const engine::Node* node, const engine::Vec2& designPosition) {
    const engine::Node* parent = node ? node->getParent() : nullptr;
    LevelScene* scene = LevelScene::levelSceneOf(node);
    // Without a parent or a scene there is nothing to measure against, and the zero point is
    // returned.
    if (!parent || !scene) return {};
    const engine::Size design = scene->getDesignResolutionSize();
    const float u = designPosition.x;
    const float v = designPosition.y;
    if (placesOnDesignArea(*scene, parent)) {
        const engine::Vec2 offset = scene->getDesignOffset();
        // u and v are fractions of the design size, with v counted downward. A design of 1024 x
        // 768 with the offset (20, 10) puts (0.5, 0.25) at x = 512 + 20 = 532 and y = 768 - 192 +
        // 10 = 586.
        return {design.width * u + offset.x, design.height - design.height * v + offset.y};
    }
    const engine::Size parentSize = parent->getContentSize();
    // The fractions still refer to the design size, not to the parent's; the parent only gives the
    // centre to start from. With a design of 1000 x 500 and a parent of 200 x 100, (0, 0) lands on
    // the centre (100, 50) and (0.1, 0.1) on (200, 0).
    return {design.width * u + parentSize.width * 0.5f, parentSize.height - design.height * v - parentSize.height * 0.5f};
}

engine::Node* LevelNodeProtocol::LevelGetNode(const LevelNodeProtocol* protocol) {
    // The mix-in and the engine node are separate bases of one object, so the pointer has to be
    // converted by a cast between them. Dropping const here lets the const searches hand out nodes
    // that can be changed.
    return levelCast<engine::Node>(const_cast<LevelNodeProtocol*>(protocol));
}

LevelNodeProtocol* LevelNodeProtocol::LevelGetNodeProtocol(const engine::Node* node) {
    return levelCast<LevelNodeProtocol>(const_cast<engine::Node*>(node));
}

void LevelNodeProtocol::markAsB2WorldDirty() {
    // Set even when no engine node is found, and no method clears it again. A child added after
    // this call starts unmarked.
    worldDirty_ = true;
    const engine::Node* node = LevelGetNode(this);
    if (!node) return;
    for (engine::Node* child : node->getChildren()) {
        if (LevelNodeProtocol* protocol = LevelGetNodeProtocol(child)) protocol->markAsB2WorldDirty();
    }
}
