/*
 * Declares plain value holders that carry designer settings from the level to game code. A static
 * factory makes each object for a node, the virtual reader fills it through the setters, and game
 * code takes the values back through the getters. Nothing here acts on the values, and the setters
 * store them without range checks. Objects are handled through the base class, whose getClassName
 * tells them apart.
 */
#pragma once

#include "level/LevelUserPropertyProtocol.h"

// The game's user property classes. Each starts with every field zero or
// false and reads only the keys present in its "userPropertyInfo".

class MainHero : public LevelUserPropertyProtocol {
public:
    // The result is a new object with its node set but its fields still at their defaults, until
    // setPropertiesFromDictionary runs.
    static MainHero* customClassInstanceWithNode(engine::Node* node);
    // The text equals the name this class has in the registry of LevelUserCustomPropertiesManager.
    // The two are separate literals, so change them together.
    std::string getClassName() const override { return "MainHero"; }
    void setPropertiesFromDictionary(LevelDictionary* info) override;

    // The setters take any float as it comes, negative or non-finite included; code that uses the
    // values must apply its own limits.
    void setHorizontalSpeed(const float& value) { horizontalSpeed_ = value; }
    void setVerticalSpeed(const float& value) { verticalSpeed_ = value; }
    void setGravity(const float& value) { gravity_ = value; }
    void setSpeedup(const float& value) { speedup_ = value; }
    void setSpeedupTime(const float& value) { speedupTime_ = value; }
    float getHorizontalSpeed() const { return horizontalSpeed_; }
    float getVerticalSpeed() const { return verticalSpeed_; }
    float getGravity() const { return gravity_; }
    float getSpeedup() const { return speedup_; }
    float getSpeedupTime() const { return speedupTime_; }

private:
    // The zero is also what a level without the key leaves behind, so a reader cannot tell "not
    // given" from an explicit 0.
    float horizontalSpeed_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    float gravity_ = 0.0f;
    float speedup_ = 0.0f;
    float speedupTime_ = 0.0f;
};

// Four independent numbers for following the hero. Neither the setters nor the reader compares
// them, so a minimum speed above the maximum is stored as given.
class CameraTarget : public LevelUserPropertyProtocol {
public:
    static CameraTarget* customClassInstanceWithNode(engine::Node* node);
    std::string getClassName() const override { return "CameraTarget"; }
    void setPropertiesFromDictionary(LevelDictionary* info) override;

    void setMaxSpeed(const float& value) { maxSpeed_ = value; }
    void setMinSpeed(const float& value) { minSpeed_ = value; }
    void setMinDistanceFromHero(const float& value) { minDistanceFromHero_ = value; }
    void setSpeed(const float& value) { speed_ = value; }
    float getMaxSpeed() const { return maxSpeed_; }
    float getMinSpeed() const { return minSpeed_; }
    float getMinDistanceFromHero() const { return minDistanceFromHero_; }
    float getSpeed() const { return speed_; }

private:
    float maxSpeed_ = 0.0f;
    float minSpeed_ = 0.0f;
    float minDistanceFromHero_ = 0.0f;
    // Stored beside the two limits but not clamped to them: 9 stays 9 with a maximum of 5.
    float speed_ = 0.0f;
};

// A segment of the play scene's middle parallax layer.
class MiddleLayer : public LevelUserPropertyProtocol {
public:
    static MiddleLayer* customClassInstanceWithNode(engine::Node* node);
    std::string getClassName() const override { return "MiddleLayer"; }
    void setPropertiesFromDictionary(LevelDictionary* info) override;

    // The three flags are separate. Setting one does not clear the others, so a segment can be
    // marked first and last at once, or carry no mark.
    void setIsFirstLayer(bool value) { isFirstLayer_ = value; }
    void setIsSecondLayer(bool value) { isSecondLayer_ = value; }
    void setIsLastlLayer(bool value) { isLastlLayer_ = value; }
    void setNumber(const float& value) { number_ = value; }
    bool getIsFirstLayer() const { return isFirstLayer_; }
    bool getIsSecondLayer() const { return isSecondLayer_; }
    bool getIsLastlLayer() const { return isLastlLayer_; }
    float getNumber() const { return number_; }

private:
    bool isFirstLayer_ = false;
    bool isSecondLayer_ = false;
    bool isLastlLayer_ = false;
    // A float like the other numeric settings; a user that needs a whole number has to convert it.
    float number_ = 0.0f;
};

// A segment of the play scene's top parallax layer.
class TopLayer : public LevelUserPropertyProtocol {
public:
    static TopLayer* customClassInstanceWithNode(engine::Node* node);
    std::string getClassName() const override { return "TopLayer"; }
    void setPropertiesFromDictionary(LevelDictionary* info) override;

    void setIsFirstLayer(bool value) { isFirstLayer_ = value; }
    void setIsSecondLayer(bool value) { isSecondLayer_ = value; }
    bool getIsFirstLayer() const { return isFirstLayer_; }
    bool getIsSecondLayer() const { return isSecondLayer_; }

private:
    // Only two marks here, without the last-segment flag and number that MiddleLayer has. With
    // neither key in the level, both stay false.
    bool isFirstLayer_ = false;
    bool isSecondLayer_ = false;
};

// The one particle class here with a setting of its own; the other three inherit the empty reader.
class BubblesParticle : public LevelUserPropertyProtocol {
public:
    static BubblesParticle* customClassInstanceWithNode(engine::Node* node);
    std::string getClassName() const override { return "BubblesParticle"; }
    void setPropertiesFromDictionary(LevelDictionary* info) override;

    void setIsOn(bool value) { isOn_ = value; }
    bool getIsOn() const { return isOn_; }

private:
    // Off unless the level says otherwise: a dictionary without "isOn" leaves it false.
    bool isOn_ = false;
};

// Placeholders that carry only their class name.
class SmokeParticle : public LevelUserPropertyProtocol {
public:
    static SmokeParticle* customClassInstanceWithNode(engine::Node* node);
    std::string getClassName() const override { return "SmokeParticle"; }
};

// Inherits the base reader, so values given for it in the level are ignored without a message.
class PollenParticle : public LevelUserPropertyProtocol {
public:
    static PollenParticle* customClassInstanceWithNode(engine::Node* node);
    std::string getClassName() const override { return "PollenParticle"; }
};

// Differs from the other placeholders only in its type and the name it reports.
class RadialParticle : public LevelUserPropertyProtocol {
public:
    static RadialParticle* customClassInstanceWithNode(engine::Node* node);
    std::string getClassName() const override { return "RadialParticle"; }
};
