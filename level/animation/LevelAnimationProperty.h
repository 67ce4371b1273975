#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

#include <map>
#include <string>
#include <vector>

class LevelAnimation;
class LevelDictionary;
class LevelFrame;
class LevelNodeAnimationProtocol;

// What a property animates; the evaluation dispatches on it. Each children
// kind extends the plain kind before it.
enum class LevelAnimationPropertyKind {
    None,
    Position,
    ChildrenPositions,
    Rotation,
    ChildrenRotations,
    Scale,
    ChildrenScales,
    Opacity,
    ChildrenOpacities,
    SpriteFrame,
    RootBone,
};

// One animated aspect of a node (or of all its descendants) with its key
// frames, and the subproperties through which single descendants follow key
// frames of their own. The kinds are in LevelAnimationPropertyKinds.h.
class LevelAnimationProperty : public engine::Ref {
public:
    // The kind named by "type" (exact match; a plain property that animates
    // nothing for any other text), initialised; null when that fails.
    static LevelAnimationProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    // Stores the animation and reads "subproperties": each named descendant
    // that carries animations gets one from newSubpropertyForNode. False for
    // no dictionary, and when subproperties are given but the animation's
    // node is no level node.
    virtual bool initWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    // The empty subproperty animating that descendant; only the children
    // kinds make one.
    virtual LevelAnimationProperty* newSubpropertyForNode(LevelNodeAnimationProtocol* node);

    // Ignores null and a frame already held.
    void addKeyFrame(LevelFrame* frame);
    const std::vector<engine::RefPtr<LevelFrame>>& keyFrames() const { return keyFrames_; }
    LevelAnimation* animation() const { return animation_; }
    LevelAnimationProperty* parentProperty() const { return parentProperty_; }
    void setParentProperty(LevelAnimationProperty* parent) { parentProperty_ = parent; }
    LevelNodeAnimationProtocol* subpropertyNode() const { return subpropertyNode_; }
    // The node is kept alive while the property animates it, so that a
    // descendant the game removes is never reached after it is freed.
    void setSubpropertyNode(LevelNodeAnimationProtocol* node);
    bool isSubproperty() const { return parentProperty_ != nullptr; }

    // In uuid order.
    std::vector<LevelAnimationProperty*> allSubproperties() const;
    bool hasSubproperties() const { return !subproperties_.empty(); }
    LevelAnimationProperty* subpropertyForUUID(const std::string& uuid) const;
    // Files a subproperty under its node's uuid (ignored without one).
    void addSubproperty(LevelAnimationProperty* subproperty);
    void removeSubproperty(LevelAnimationProperty* subproperty);
    virtual bool canHaveSubproperties() const { return false; }
    // None for a property of an unknown type.
    virtual LevelAnimationPropertyKind kind() const { return LevelAnimationPropertyKind::None; }

    LevelAnimationProperty() = default;

protected:
    using FrameCreation = LevelFrame* (*)(LevelDictionary* dictionary, LevelAnimationProperty* property);

    // The initialiser of every kind with key frames: an empty property for no
    // dictionary, else the base's reading, then one record per element of
    // "Frames".
    bool initWithKeyFrames(LevelDictionary* dictionary, LevelAnimation* animation, FrameCreation createFrame);

private:
    void fileSubproperty(const std::string& uuid, LevelAnimationProperty* subproperty);

    LevelAnimationProperty* parentProperty_ = nullptr;
    LevelNodeAnimationProtocol* subpropertyNode_ = nullptr;
    engine::RefPtr<engine::Node> retainedSubpropertyNode_;
    LevelAnimation* animation_ = nullptr;
    std::vector<engine::RefPtr<LevelFrame>> keyFrames_;
    std::map<std::string, engine::RefPtr<LevelAnimationProperty>> subproperties_;
};
