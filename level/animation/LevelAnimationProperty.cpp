/*
 * Reads an animated property from its dictionary and keeps its key frames and its subproperties,
 * the latter filed by node uuid. Reading nests: a property finds the named descendants of the
 * animation's node, has newSubpropertyForNode make an empty subproperty for each and initialises
 * it from its own entry. Kinds with key frames go through initWithKeyFrames, which runs the base
 * reading first and then appends the frames. The evaluation later relies on both the frame order
 * and the uuid keys built here.
 */
#include "level/animation/LevelAnimationProperty.h"

#include "level/LevelArray.h"
#include "level/LevelDictionary.h"
#include "level/LevelMessages.h"
#include "level/LevelNodeProtocol.h"
#include "level/animation/LevelAnimation.h"
#include "level/animation/LevelFrame.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include <algorithm>

bool LevelAnimationProperty::initWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation) {
    if (!dictionary) return false;
    animation_ = animation;
    const LevelDictionary* subproperties = dictionary->dictForKey("subproperties");
    if (!subproperties) return true;
    LevelNodeAnimationProtocol* owner = animation ? animation->node() : nullptr;
    const LevelNodeProtocol* levelNode = dynamic_cast<const LevelNodeProtocol*>(owner);
    if (!levelNode) return false;
    for (const std::string& uuid : subproperties->allKeys()) {
        LevelDictionary* info = subproperties->dictForKey(uuid);
        if (!info) continue;
        // The search starts at the animation's node, whichever property is being read; names that
        // lead to no animatable descendant are passed over.
        engine::Node* descendant = levelNode->getChildNodeWithUUID(uuid);
        auto* animatable = dynamic_cast<LevelNodeAnimationProtocol*>(descendant);
        if (!animatable) continue;
        LevelAnimationProperty* subproperty = newSubpropertyForNode(animatable);
        if (!subproperty) continue;
        // Parent and node are set before the initialiser runs, so they are in place when it
        // creates key frames that are handed this subproperty.
        subproperty->setParentProperty(this);
        subproperty->setSubpropertyNode(animatable);
        subproperty->initWithDictionary(info, animation);
        // Filed under the uuid the node itself reports, the same one applyToDescendants asks for
        // when it decides whom to skip.
        fileSubproperty(LevelNodeProtocol::LevelGetNodeProtocol(descendant)->getUuid(), subproperty);
    }
    return true;
}

LevelAnimationProperty* LevelAnimationProperty::newSubpropertyForNode(LevelNodeAnimationProtocol*) {
    levelPrint("SUBCLASSERS NEED TO IMPLEMENT newSubpropertyForNode\n");
    return nullptr;
}

bool LevelAnimationProperty::initWithKeyFrames(LevelDictionary* dictionary, LevelAnimation* animation,
                                               FrameCreation createFrame) {
    if (!dictionary) return true;
    // The qualified name bypasses virtual dispatch; a plain call would enter the kind's own
    // override, and one that calls this method would recurse without end.
    if (!LevelAnimationProperty::initWithDictionary(dictionary, animation)) return false;
    const LevelArray* frames = dictionary->arrayForKey("Frames");
    for (unsigned i = 0; frames && i < frames->count(); ++i) {
        // Elements that are not dictionaries are skipped. The rest keep their order in the file,
        // which must be ascending by frame number for the search in
        // updateNodeWithAnimationProperty.
        if (LevelDictionary* frame = frames->dictAtIndex(i)) addKeyFrame(createFrame(frame, this));
    }
    return true;
}

void LevelAnimationProperty::setSubpropertyNode(LevelNodeAnimationProtocol* node) {
    subpropertyNode_ = node;
    // Both members refer to the same object: this one holds the reference, the other gives the
    // animation interface. Setting null releases the node.
    retainedSubpropertyNode_ = dynamic_cast<engine::Node*>(node);
}

void LevelAnimationProperty::addKeyFrame(LevelFrame* frame) {
    // Duplicates are found by pointer, so two different frames with the same frame number are both
    // kept.
    if (!frame || std::find(keyFrames_.begin(), keyFrames_.end(), frame) != keyFrames_.end()) return;
    keyFrames_.emplace_back(frame);
}

std::vector<LevelAnimationProperty*> LevelAnimationProperty::allSubproperties() const {
    std::vector<LevelAnimationProperty*> all;
    all.reserve(subproperties_.size());
    // The pointers are not retained; they last only as long as something still holds the
    // subproperties.
    for (const auto& [uuid, subproperty] : subproperties_) all.push_back(subproperty.get());
    return all;
}

LevelAnimationProperty* LevelAnimationProperty::subpropertyForUUID(const std::string& uuid) const {
    const auto found = subproperties_.find(uuid);
    return found == subproperties_.end() ? nullptr : found->second.get();
}

void LevelAnimationProperty::addSubproperty(LevelAnimationProperty* subproperty) {
    // The uuid comes from the subproperty's node, so setSubpropertyNode has to be called before
    // this.
    const auto* node = subproperty ? dynamic_cast<const LevelNodeProtocol*>(subproperty->subpropertyNode()) : nullptr;
    if (!node || node->getUuid().empty()) return;
    subproperty->setParentProperty(this);
    fileSubproperty(node->getUuid(), subproperty);
}

void LevelAnimationProperty::removeSubproperty(LevelAnimationProperty* subproperty) {
    // Searched by pointer and not by uuid, so it removes the right entry even if the node's uuid
    // differs from the key. Erasing drops this property's reference but leaves the subproperty's
    // parent pointer set.
    const auto found = std::find_if(subproperties_.begin(), subproperties_.end(),
                                    [subproperty](const auto& entry) { return entry.second.get() == subproperty; });
    if (found != subproperties_.end()) subproperties_.erase(found);
}

void LevelAnimationProperty::fileSubproperty(const std::string& uuid, LevelAnimationProperty* subproperty) {
    // A second subproperty for the same uuid replaces the first and releases it.
    subproperties_[uuid] = subproperty;
}
