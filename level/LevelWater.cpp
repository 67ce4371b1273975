/*
 * Simulates and draws a water surface as a sum of waves. Loading reads the settings, fixes the
 * sample spacing and adds the turbulence wave if asked for; splashes join the same wave list
 * later. Each visit then moves the waves, samples their sum at even steps and turns the samples
 * into triangles for the child draw node. The list owns the waves, so the raw pointers handed out
 * die with their wave.
 */
#include "level/LevelWater.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelDrawNode.h"
#include "level/LevelMessages.h"

#include "engine/data/NumberText.h"

#include <cmath>
#include <numbers>

namespace {

using engine::Vec2;

// Named functions with one fixed signature to hand to setWaveBlock; std::sin and std::cos are
// overloaded.
float sineWave(float x) { return std::sin(x); }
float cosineWave(float x) { return std::cos(x); }

} // namespace

LevelWater* LevelWater::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelWater>(&LevelWater::initWithDictionary, dictionary, parent);
}

bool LevelWater::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    // Checked before anything is attached, so a failed init leaves the parent without a new child.
    if (!Node::init() || !dictionary || !parent) return false;
    drawNode_ = LevelDrawNode::create();
    addChild(drawNode_);
    parent->addChild(this);
    loadGenericInfoFromDictionary(dictionary);
    loadTransformationInfoFromDictionary(dictionary);
    setContentSize(engine::Size());
    width_ = dictionary->floatForKey("width");
    height_ = dictionary->floatForKey("height");
    numberOfLines_ = dictionary->floatForKey("numLines");
    // Written as a negated range so that NaN fails it too and becomes the minimum. 0 gives 1 and
    // 5000 gives 4096, which keeps the division for the spacing below away from zero.
    if (!(numberOfLines_ >= kMinimumLines && numberOfLines_ <= kMaximumLines)) {
        const float safe = numberOfLines_ > kMaximumLines ? kMaximumLines : kMinimumLines;
        levelLog("WARNING: water \"%s\" has \"numLines\" %g, outside %g to %g; %g is used", getName().c_str(),
                    double(numberOfLines_), double(kMinimumLines), double(kMaximumLines), double(safe));
        numberOfLines_ = safe;
    }
    waterDensity_ = dictionary->floatForKey("waterDensity");
    lineSpacing_ = width_ / numberOfLines_;
    turbulence_ = dictionary->boolForKey("turbulence");
    turbulenceWavelength_ = dictionary->floatForKey("turbulenceL");
    turbulenceHeight_ = dictionary->floatForKey("turbulenceH");
    turbulencePhaseSpeed_ = dictionary->floatForKey("turbulenceV");
    turbulenceVelocity_ = dictionary->floatForKey("turbulenceVelocity");
    splash_ = dictionary->boolForKey("splash");
    splashHeight_ = dictionary->floatForKey("splashH");
    splashWidth_ = dictionary->floatForKey("splashW");
    splashTime_ = dictionary->floatForKey("splashT");
    drawNode_->clear();
    const engine::Color3B overlay = dictionary->colorForKey("colorOverlay");
    // Colour bytes become fractions: 255 gives 1.0 and 51 gives 0.2.
    color_ = engine::Color4F(overlay.r / 255.0f, overlay.g / 255.0f, overlay.b / 255.0f,
                             dictionary->floatForKey("alpha") / 255.0f);
    // Comes last because the wave copies the width and turbulence settings read above; changing
    // those fields later does not alter it.
    createTurbulence();
    return true;
}

void LevelWater::createTurbulence() {
    clearWaves();
    if (turbulence_) createTurbulance(turbulenceHeight_, turbulencePhaseSpeed_, turbulenceWavelength_);
}

// Adds an undecaying sine over the full width without removing existing waves; createTurbulence is
// the call that clears first. The pointer returned remains the water's.
LevelWave* LevelWater::createTurbulance(float height, float phaseSpeed, float wavelength) {
    auto* wave = new LevelWave();
    wave->setWaveBlock(sineWave);
    wave->left = 0.0f;
    wave->right = width_;
    wave->wavelength = wavelength;
    wave->phaseSpeed = phaseSpeed;
    wave->height = height;
    addWave(wave);
    return wave;
}

std::vector<LevelWave*> LevelWater::createSplash(float x, float height, float width, float steps) {
    std::vector<LevelWave*> made;
    for (float direction : {1.0f, -1.0f}) {
        auto* wave = new LevelWave();
        wave->setWaveBlock(cosineWave);
        wave->setDecayBlock(LevelWave::sinEaseOut);
        wave->setClampBlock(LevelWave::sinEaseInOut);
        // Both waves start on the same span and add up, so each takes half of the height.
        wave->height = height / 2.0f;
        wave->left = x - width / 2.0f;
        wave->right = wave->left + width;
        wave->decaySteps = engine::saturateToInt(steps);
        // Three whole periods of the cosine across the splash.
        wave->wavelength = float(double(width / 2.0f) / (3.0 * std::numbers::pi));
        // Each wave covers half the splash width over its life: width 60 and 30 steps give 1 and
        // -1 per step. The steps are a divisor and must not be zero.
        wave->horizontalSpeed = direction * (width / 2.0f) / steps;
        addWave(wave);
        made.push_back(wave);
    }
    return made;
}

void LevelWater::addWave(LevelWave* wave) {
    // Records the height at the time of adding, so set the wave's height before this call.
    wave->startHeight = wave->height;
    waves_.emplace_back(wave);
}

void LevelWater::clearWaves() { waves_.clear(); }

// With no waves the sum is 0, the level of still water.
float LevelWater::valueAt(float x) const {
    float sum = 0.0f;
    for (const auto& wave : waves_) sum += wave->valueAt(x);
    return sum;
}

float LevelWater::globalXToWaveX(float x) const {
    const float w = getContentSize().width * getScaleX();
    return width_ * ((x - getPosition().x + w / 2.0f) / w);
}

float LevelWater::waveYToGlobalY(float y) const {
    const float h = getContentSize().height * getScaleY();
    return getPosition().y - (height_ + y) / height_ * h + h / 2.0f;
}

void LevelWater::stepWaves() {
    std::erase_if(waves_, [this](std::unique_ptr<LevelWave>& wave) {
        // Moving and testing share one pass, so a wave that dies in this step is gone before the
        // surface is sampled.
        wave->step();
        return wave->isDead(width_);
    });
}

void LevelWater::sampleSurface() {
    samples_.clear();
    // The "<=" gives one sample more than there are intervals: 30 lines give 31 samples, the last
    // at the right edge.
    for (int i = 0; float(i) <= numberOfLines_; ++i) samples_.push_back(valueAt(float(i) * lineSpacing_));
}

void LevelWater::rebuildStrip() {
    corners_.clear();
    // Also keeps size() - 1 further down from wrapping round.
    if (samples_.empty()) return;
    const float w = width_ / 2.0f;
    const float h = height_ / 2.0f;
    // Corners as the surface reads them; y is negated when handed to the draw node.
    auto base = [&](std::size_t i) { return Vec2(float(i) * lineSpacing_ - w, -h); };
    // Still water lies at half the height above the centre, and a positive sample lowers y: height
    // 40 and sample 5 give 15.
    auto surface = [&](std::size_t i) { return Vec2(float(i) * lineSpacing_ - w, -(samples_[i] - h)); };
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        // Two triangles fill each interval between neighbouring samples, so 30 intervals give 180
        // corners, plus 3 from the closing triangle.
        corners_.insert(corners_.end(), {base(i - 1), surface(i - 1), surface(i)});
        corners_.insert(corners_.end(), {surface(i), base(i), base(i - 1)});
    }
    // With a whole number of lines the last base corner is already the right bottom corner, so
    // this triangle has no area. With 2.5 lines on a width of 100 the samples end at 80, and it
    // covers part of the remaining strip.
    corners_.insert(corners_.end(), {Vec2(w, -h), Vec2(w, h), base(samples_.size() - 1)});
    // Kept at one entry per corner; no texture coordinates are computed.
    texCoords_.resize(corners_.size());
    drawNode_->setShapeTriangles(corners_, texCoords_, color_);
}

void LevelWater::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    // The order matters: the strip is rebuilt before the base visit reaches the draw node, so this
    // frame shows the new surface. Without a renderer the waves still advance, and a second visit
    // in a frame moves them twice.
    stepWaves();
    sampleSurface();
    rebuildStrip();
    if (renderer) Node::visit(renderer, parentTransform, parentFlags);
}

