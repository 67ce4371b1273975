#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <map>
#include <string>

class LevelAnimationProperty;
class LevelDictionary;

// One key frame of an animation property: its frame index and the one-shot
// flag that keeps a sprite-frame key from firing twice in one pass.
class LevelFrame : public engine::Ref {
public:
    static LevelFrame* createWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property);
    // Reads "frameIndex"; always succeeds.
    virtual bool initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property);

    int frameNumber() const { return frameNumber_; }
    bool wasShot() const { return shot_; }
    void setWasShot(bool shot) { shot_ = shot; }
    LevelAnimationProperty* property() const { return property_; }

    LevelFrame() = default;

private:
    int frameNumber_ = 0;
    bool shot_ = false;
    LevelAnimationProperty* property_ = nullptr;
};

// A key frame holding one value per node, keyed by the node's uuid, read
// from one dictionary of the frame (uuid to value text).
template <class Value>
class LevelPerNodeFrame : public LevelFrame {
protected:
    using Reader = Value (LevelDictionary::*)(const std::string& key) const;

    bool readValues(LevelDictionary* dictionary, LevelAnimationProperty* property, const char* key, Reader read);
    // The zero value for a node the frame does not list.
    Value valueForUUID(const std::string& uuid) const {
        const auto found = values_.find(uuid);
        return found == values_.end() ? Value() : found->second;
    }

private:
    std::map<std::string, Value> values_;
};

class LevelPositionFrame : public LevelPerNodeFrame<engine::Vec2> {
public:
    static LevelPositionFrame* createWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property);
    // "positions": uuid to point text, file axes (y down).
    bool initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) override;
    engine::Vec2 positionForUUID(const std::string& uuid) const { return valueForUUID(uuid); }
};

class LevelRotationFrame : public LevelPerNodeFrame<float> {
public:
    static LevelRotationFrame* createWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property);
    // "rotations": uuid to degrees.
    bool initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) override;
    float rotationForUUID(const std::string& uuid) const { return valueForUUID(uuid); }
};

class LevelScaleFrame : public LevelPerNodeFrame<engine::Size> {
public:
    static LevelScaleFrame* createWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property);
    // "scales": uuid to size text (scale x, scale y).
    bool initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) override;
    engine::Size scaleForUUID(const std::string& uuid) const { return valueForUUID(uuid); }
};

class LevelOpacityFrame : public LevelPerNodeFrame<float> {
public:
    static LevelOpacityFrame* createWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property);
    // "opacities": uuid to 0..255.
    bool initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) override;
    float opacityForUUID(const std::string& uuid) const { return valueForUUID(uuid); }
};

// Shows a frame of the engine's sprite-frame cache.
class LevelSpriteFrame : public LevelFrame {
public:
    static LevelSpriteFrame* createWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property);
    // "spriteSheetName": the name of the frame to show.
    bool initWithDictionary(LevelDictionary* dictionary, LevelAnimationProperty* property) override;
    const std::string& spriteFrameName() const { return spriteFrameName_; }

private:
    std::string spriteFrameName_;
};
