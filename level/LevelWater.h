#pragma once

#include "level/LevelNodeProtocol.h"
#include "level/LevelWave.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

#include <memory>
#include <vector>

class LevelDictionary;

class LevelDrawNode;

// A rectangle of water whose top surface is the sum of travelling waves: an
// endless turbulence wave made at load and pairs of short-lived splash
// waves made on request. Each visit steps every wave once (speeds and decay
// lengths are per drawn frame), samples the surface and rebuilds a strip of
// flat-coloured triangles for its child draw node. Drawing only: no body.
class LevelWater : public engine::Node, public LevelNodeProtocol, public LevelNodeAnimationProtocol {
public:
    // What a "numLines" below 1 becomes: one interval, two samples, whole triangles.
    static constexpr float kMinimumLines = 1.0f;
    // Far beyond any editor's water, short of a visit that never ends.
    static constexpr float kMaximumLines = 4096.0f;

    static LevelWater* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isWater() const override { return true; }

    // Replaces the waves by the turbulence wave when the level asks for one.
    void createTurbulence();
    LevelWave* createTurbulance(float height, float phaseSpeed, float wavelength);
    // Two waves that start at x and travel apart while they decay over the
    // steps; answers them, first the one moving right.
    std::vector<LevelWave*> createSplash(float x, float height, float width, float steps);
    // The water owns the wave from then on.
    void addWave(LevelWave* wave);
    void clearWaves();
    float valueAt(float x) const;

    float globalXToWaveX(float x) const;
    float waveYToGlobalY(float y) const;

    const std::vector<std::unique_ptr<LevelWave>>& getWaves() const { return waves_; }
    LevelDrawNode* getDrawNode() const { return drawNode_; }
    float getNumberOfLines() const { return numberOfLines_; }
    // What the level gives for game code's splashes and buoyancy; the water
    // itself does not use them.
    float getWaterDensity() const { return waterDensity_; }
    float getTurbulenceVelocity() const { return turbulenceVelocity_; }
    bool isSplashEnabled() const { return splash_; }
    float getSplashHeight() const { return splashHeight_; }
    float getSplashWidth() const { return splashWidth_; }
    float getSplashTime() const { return splashTime_; }
    // The surface values of the last visit, left to right.
    const std::vector<float>& getSamples() const { return samples_; }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    LevelWater() = default;

private:
    void stepWaves();
    void sampleSurface();
    void rebuildStrip();

    LevelDrawNode* drawNode_ = nullptr;
    engine::Color4F color_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float numberOfLines_ = 0.0f;
    float waterDensity_ = 0.0f;
    float lineSpacing_ = 0.0f;
    bool turbulence_ = false;
    float turbulenceWavelength_ = 0.0f;
    float turbulenceHeight_ = 0.0f;
    float turbulencePhaseSpeed_ = 0.0f;
    float turbulenceVelocity_ = 0.0f;
    bool splash_ = false;
    float splashHeight_ = 0.0f;
    float splashWidth_ = 0.0f;
    float splashTime_ = 0.0f;
    std::vector<std::unique_ptr<LevelWave>> waves_;
    // Rebuilt every visit; kept to reuse their memory.
    std::vector<float> samples_;
    std::vector<engine::Vec2> corners_;
    std::vector<engine::Vec2> texCoords_;
};

