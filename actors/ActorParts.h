#pragma once

#include "engine/data/Value.h"

#include <initializer_list>
#include <string>
#include <utility>

class LevelAsset;
namespace engine {
class Node;
}

// What the actors do to their parts, each a level node of their asset:
// named key-frame animations and Box2D bodies. A part without the animation
// or the body is left as it is.

// The part's animation of that name becomes its active one, from its first frame.
void playPartAnimation(engine::Node* part, const std::string& name);
// The part is left without an active animation.
void clearPartAnimation(engine::Node* part);
// The active animation's time runs or stands.
void setPartAnimationRunning(engine::Node* part, bool running);
void setPartBodyActive(engine::Node* part, bool active);
bool isPartBodyActive(const engine::Node* part);
// Removes the part's body and its joints for good.
void removePartBody(engine::Node* part);
// Where a part is looked for: the asset's whole subtree, depth-first, or
// only among the node's direct children.
enum class PartLookup { Subtree, DirectChild };
// The part of that name; null, with an error line naming the asset file, when there is none.
engine::Node* requirePart(engine::Node* node, const std::string& name, const std::string& assetFile,
                          PartLookup lookup = PartLookup::Subtree);
// Each named part into its slot; false when any is missing (each with its error line).
bool requireParts(engine::Node* node, const std::string& assetFile,
                  std::initializer_list<std::pair<const char*, engine::Node**>> parts,
                  PartLookup lookup = PartLookup::Subtree);
// The part carries a body; false, with an error line naming the asset file, when not.
bool requirePartBody(engine::Node* part, const std::string& assetFile);
// The part owns every named animation; false, with an error line for each missing one.
bool requirePartAnimations(engine::Node* part, const std::string& assetFile, std::initializer_list<const char*> names);
// LevelAsset::initWithName, with an error line naming the asset file when it cannot be read.
bool initActorAsset(LevelAsset& asset, const std::string& name, const std::string& assetFile, engine::Node* parent);

// A number of a property-list dictionary (an actor's data file), 0 when the
// key is missing or holds no finite number.
float numberForKey(const engine::ValueMap& map, const char* key);
