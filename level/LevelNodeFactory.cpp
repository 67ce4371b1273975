/*
 * Builds the node that a dictionary describes. A named subclass is tried first through the scene's
 * hook, then the table of built-in kinds is searched by "nodeType", and an unknown type is printed
 * and answered with null. loadChildrenFromDictionary calls back in here for each child dictionary,
 * so nesting in the file becomes recursion, which a counter shared by all calls keeps bounded.
 * Built-in joints are handed to the scene for late loading instead of being returned.
 */
#include "level/LevelNodeProtocol.h"

#include "level/LevelAsset.h"
#include "level/LevelBezier.h"
#include "level/LevelCamera.h"
#include "level/LevelDictionary.h"
#include "level/LevelGameWorldNode.h"
#include "level/LevelMessages.h"
#include "level/LevelNode.h"
#include "level/LevelParallax.h"
#include "level/LevelParallaxLayer.h"
#include "level/LevelRootLayerNode.h"
#include "level/LevelScene.h"
#include "level/LevelShape.h"
#include "level/LevelSprite.h"
#include "level/LevelWater.h"
#include "level/animation/LevelBone.h"
#include "level/animation/LevelBoneNodes.h"
#include "level/physics/LevelDistanceJointNode.h"
#include "level/physics/LevelGearJointNode.h"
#include "level/physics/LevelGravityArea.h"
#include "level/physics/LevelPrismaticJointNode.h"
#include "level/physics/LevelPulleyJointNode.h"
#include "level/physics/LevelRevoluteJointNode.h"
#include "level/physics/LevelRopeJointNode.h"
#include "level/physics/LevelWeldJointNode.h"
#include "level/physics/LevelWheelJointNode.h"

#include <string>

namespace {

// What the factory answers for a kind: the node, or (for joint nodes, which
// exist only inside a level scene and wait for late loading) none.
enum class FactoryAnswer { Node, LateLoadedJoint };

// nodeType is the text in the file, which is not always the class name: "LevelTexturedShape"
// builds a LevelShape and "LevelWaves" a LevelWater. A built-in kind that has to wait for late
// loading needs LateLoadedJoint as its answer, since a Node row is returned without being
// registered.
struct LevelNodeKind {
    const char* nodeType;
    engine::Node* (*create)(LevelDictionary* dictionary, engine::Node* parent);
    FactoryAnswer answer;
};

// Gives the kinds one common signature. A nodeWithDictionary may return a pointer to its own
// class, as LevelNode's does, and the address of such a function would not fit the table's create
// field.
template <class Kind>
engine::Node* createKind(LevelDictionary* dictionary, engine::Node* parent) {
    return Kind::nodeWithDictionary(dictionary, parent);
}

// One row per node kind; each kind's row names the "nodeType" it is built for.
constexpr LevelNodeKind kNodeKinds[] = {
    {"LevelGameWorldNode", &createKind<LevelGameWorldNode>, FactoryAnswer::Node},
    {"LevelBackUINode", &createKind<LevelBackUINode>, FactoryAnswer::Node},
    {"LevelUINode", &createKind<LevelUINode>, FactoryAnswer::Node},
    {"LevelSprite", &createKind<LevelSprite>, FactoryAnswer::Node},
    {"LevelNode", &createKind<LevelNode>, FactoryAnswer::Node},
    {"LevelBezier", &createKind<LevelBezier>, FactoryAnswer::Node},
    {"LevelTexturedShape", &createKind<LevelShape>, FactoryAnswer::Node},
    {"LevelAsset", &createKind<LevelAsset>, FactoryAnswer::Node},
    {"LevelWaves", &createKind<LevelWater>, FactoryAnswer::Node},
    {"LevelAreaGravity", &createKind<LevelGravityArea>, FactoryAnswer::Node},
    {"LevelDistanceJoint", &createKind<LevelDistanceJointNode>, FactoryAnswer::LateLoadedJoint},
    {"LevelRevoluteJoint", &createKind<LevelRevoluteJointNode>, FactoryAnswer::LateLoadedJoint},
    {"LevelPrismaticJoint", &createKind<LevelPrismaticJointNode>, FactoryAnswer::LateLoadedJoint},
    {"LevelPulleyJoint", &createKind<LevelPulleyJointNode>, FactoryAnswer::LateLoadedJoint},
    {"LevelWeldJoint", &createKind<LevelWeldJointNode>, FactoryAnswer::LateLoadedJoint},
    {"LevelWheelJoint", &createKind<LevelWheelJointNode>, FactoryAnswer::LateLoadedJoint},
    {"LevelGearJoint", &createKind<LevelGearJointNode>, FactoryAnswer::LateLoadedJoint},
    {"LevelRopeJoint", &createKind<LevelRopeJointNode>, FactoryAnswer::LateLoadedJoint},
    {"LevelBone", &createKind<LevelBone>, FactoryAnswer::Node},
    {"LevelBoneNodes", &createKind<LevelBoneNodes>, FactoryAnswer::Node},
    {"LevelCamera", &createKind<LevelCamera>, FactoryAnswer::Node},
    {"LevelParallax", &createKind<LevelParallax>, FactoryAnswer::Node},
    {"LevelParallaxLayer", &createKind<LevelParallaxLayer>, FactoryAnswer::Node},
};

// Deeper than any file the editor writes; a file nesting its nodes further is
// refused there rather than exhausting the stack.
constexpr int kMaxNodeDepth = 64;

// Counts the factory calls now running. The destructor takes the level back on every way out of
// the factory, an exception included, so one refused or failed node does not use up depth for the
// next.
class NestingScope {
public:
    NestingScope() { ++depth(); }
    ~NestingScope() { --depth(); }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
    static int& depth() {
        static int current = 0;
        return current;
    }
};

void registerForLateLoading(LevelScene* scene, engine::Node* node) {
    // The node itself is asked, so a subclass made by the scene's hook is registered only when its
    // waitsForLateLoading answers true.
    const LevelNodeProtocol* protocol = LevelNodeProtocol::LevelGetNodeProtocol(node);
    if (scene && protocol && protocol->waitsForLateLoading()) scene->addLateLoadingNode(node);
}

} // namespace

engine::Node* LevelNodeProtocol::createLevelNodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!dictionary || !parent) return nullptr;
    // Made before the depth test, so the count includes this call: the 64th nested call still
    // builds its node and the 65th is refused.
    const NestingScope nesting;
    const std::string nodeType = dictionary->stringForKey("nodeType");
    if (NestingScope::depth() > kMaxNodeDepth) {
        levelPrint("\nERROR: Level nodes are nested deeper than %d levels. The node of type %s and its children "
                   "were not loaded.\n",
                   kMaxNodeDepth, nodeType.c_str());
        // Only this branch is lost, because loadChildrenFromDictionary ignores the null and goes
        // on with the next sibling.
        return nullptr;
    }
    LevelScene* scene = LevelScene::levelSceneOf(parent);
    const std::string subclass = dictionary->hasKey("subclassNodeType") ? dictionary->stringForKey("subclassNodeType")
                                                                         : std::string();
    if (!subclass.empty() && scene) {
        // Once the hook gives a function, its result is final, even when it is null. Only a
        // missing function falls through to the table: a "Hero" the scene does not know, with the
        // type "LevelSprite", prints the warning and becomes a plain LevelSprite. Without a scene
        // there is no hook to ask, and the built-in kind is used with no warning.
        if (LevelNodeCreationFunction create = scene->createNodeObjectForSubclassWithName(subclass, nodeType)) {
            engine::Node* node = create(dictionary, parent);
            registerForLateLoading(scene, node);
            return node;
        }
        levelPrint("\n\nWARNING: Expected a class of type %s subclassed from %s but nothing was returned. Check your "
                   "\"createNodeObjectForSubclassWithName\" method and make sure you return a valid creation "
                   "function.\n\n",
                   subclass.c_str(), nodeType.c_str());
    }
    for (const LevelNodeKind& kind : kNodeKinds) {
        if (nodeType != kind.nodeType) continue;
        if (kind.answer == FactoryAnswer::Node) return kind.create(dictionary, parent);
        // A joint is built only inside a scene, which then finishes it through lateLoading. The
        // null below is given whether or not the joint was made, so a caller cannot read it as a
        // failure.
        if (scene) registerForLateLoading(scene, kind.create(dictionary, parent));
        return nullptr;
    }
    levelPrint("UNKNOWN NODE TYPE %s\n", nodeType.c_str());
    return nullptr;
}
