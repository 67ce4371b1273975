/*
 * Declares the concrete animation properties by stacking two templates. LevelKeyFramedProperty
 * fixes the kind and the frame class that parses the key frames; LevelChildrenProperty derives
 * from such a plain property, keeps its frame parsing, replaces the kind and supplies
 * subproperties for single nodes. Position, rotation, scale and opacity come as a plain and
 * children pair, while sprite frames and root bones have only the plain form. Every concrete class
 * adds a static factory and a static kind test.
 */
#pragma once

#include "level/animation/LevelAnimationProperty.h"
#include "level/animation/LevelBoneFrame.h"
#include "level/animation/LevelFrame.h"

// A property of that kind whose key frames are Frame records.
template <class Frame, LevelAnimationPropertyKind Kind>
class LevelKeyFramedProperty : public LevelAnimationProperty {
public:
    LevelAnimationPropertyKind kind() const override { return Kind; }
    // The base class does the reading; this only supplies the function that makes one frame. The
    // cast gives the lambda the same return type whatever Frame is.
    bool initWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation) override {
        return initWithKeyFrames(dictionary, animation, [](LevelDictionary* frame, LevelAnimationProperty* property) {
            return static_cast<LevelFrame*>(Frame::createWithDictionary(frame, property));
        });
    }
};

// The same aspect for every descendant of the node, read from the frames
// under each descendant's uuid; a descendant named in "subproperties"
// follows a plain property of its own instead.
template <class Plain, LevelAnimationPropertyKind Kind>
class LevelChildrenProperty : public Plain {
public:
    // Overrides the kind set by Plain, which is how the tests tell the two apart although this
    // object is also a Plain.
    LevelAnimationPropertyKind kind() const override { return Kind; }
    // Plain's factory is named explicitly, so the result has the plain kind and not the children
    // kind. It gets no dictionary, shares this property's animation and is tied to the node before
    // it is returned.
    LevelAnimationProperty* newSubpropertyForNode(LevelNodeAnimationProtocol* node) override {
        // The base class depends on a template parameter, so animation() is found only through
        // this.
        Plain* subproperty = Plain::createWithDictionary(nullptr, this->animation());
        subproperty->setSubpropertyNode(node);
        return subproperty;
    }
};

// Reads its key frames as LevelPositionFrame, one point per node uuid.
class LevelPositionProperty : public LevelKeyFramedProperty<LevelPositionFrame, LevelAnimationPropertyKind::Position> {
public:
    // Hides the inherited factory of the same name: it makes this class whatever the dictionary's
    // "type" says.
    static LevelPositionProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    // Also true for a LevelChildrenPositionsProperty, which derives from this class, so a cast to
    // LevelPositionProperty is valid after it.
    static bool isLevelPositionProperty(const LevelAnimationProperty* property);
};

// Gets its LevelPositionFrame parsing by inheritance, so the plain and the children form read the
// same frame layout.
class LevelChildrenPositionsProperty : public LevelChildrenProperty<LevelPositionProperty, LevelAnimationPropertyKind::ChildrenPositions> {
public:
    static LevelChildrenPositionsProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    // False for a plain LevelPositionProperty; the test does not work in that direction.
    static bool isLevelChildrenPositionsProperty(const LevelAnimationProperty* property);
};

// Reads its key frames as LevelRotationFrame, one angle in degrees per node uuid.
class LevelRotationProperty : public LevelKeyFramedProperty<LevelRotationFrame, LevelAnimationPropertyKind::Rotation> {
public:
    static LevelRotationProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    // Accepts the children kind too, as the position test does.
    static bool isLevelRotationProperty(const LevelAnimationProperty* property);
};

class LevelChildrenRotationsProperty : public LevelChildrenProperty<LevelRotationProperty, LevelAnimationPropertyKind::ChildrenRotations> {
public:
    static LevelChildrenRotationsProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    static bool isLevelChildrenRotationsProperty(const LevelAnimationProperty* property);
};

// Reads its key frames as LevelScaleFrame, whose value per node is a size holding the x and y
// scale together.
class LevelScaleProperty : public LevelKeyFramedProperty<LevelScaleFrame, LevelAnimationPropertyKind::Scale> {
public:
    static LevelScaleProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    static bool isLevelScaleProperty(const LevelAnimationProperty* property);
};

class LevelChildrenScalesProperty : public LevelChildrenProperty<LevelScaleProperty, LevelAnimationPropertyKind::ChildrenScales> {
public:
    static LevelChildrenScalesProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    static bool isLevelChildrenScalesProperty(const LevelAnimationProperty* property);
};

// Reads its key frames as LevelOpacityFrame, one float per node uuid.
class LevelOpacityProperty : public LevelKeyFramedProperty<LevelOpacityFrame, LevelAnimationPropertyKind::Opacity> {
public:
    static LevelOpacityProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    static bool isLevelOpacityProperty(const LevelAnimationProperty* property);
};

class LevelChildrenOpacitiesProperty : public LevelChildrenProperty<LevelOpacityProperty, LevelAnimationPropertyKind::ChildrenOpacities> {
public:
    static LevelChildrenOpacitiesProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    static bool isLevelChildrenOpacitiesProperty(const LevelAnimationProperty* property);
};

// Shows the key's frame on a visible sprite, once per pass while playing.
class LevelSpriteFrameProperty : public LevelKeyFramedProperty<LevelSpriteFrame, LevelAnimationPropertyKind::SpriteFrame> {
public:
    static LevelSpriteFrameProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    // Matches the SpriteFrame kind alone, as no children kind extends it.
    static bool isLevelSpriteFrameProperty(const LevelAnimationProperty* property);
};

// Poses a skeleton from its root bone: a position and a rotation per bone.
class LevelRootBoneProperty : public LevelKeyFramedProperty<LevelBoneFrame, LevelAnimationPropertyKind::RootBone> {
public:
    // The frames made for this property are keyed by bone name, unlike the per-node frames, which
    // are keyed by uuid.
    static LevelRootBoneProperty* createWithDictionary(LevelDictionary* dictionary, LevelAnimation* animation);
    static bool isLevelRootBoneProperty(const LevelAnimationProperty* property);
};
