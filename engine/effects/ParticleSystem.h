#pragma once

#include "engine/base/RefPtr.h"
#include "engine/data/Value.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/nodes/Node.h"
#include "engine/render/RenderTypes.h"

#include <string>

namespace engine {

class Texture2D;

// A node that runs a particle emitter each frame while it is in a running
// scene. Where live particles are drawn depends on the position type: FREE
// particles stay where they were born in the world when the emitter moves,
// RELATIVE ones stay put in the parent (they follow the parent, not the
// emitter), GROUPED ones move with the emitter.
class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // An emitter of the given capacity that emits nothing until configured.
    bool initWithTotalParticles(int count);
    // Null-creating factories fail (with a log line) when the file is missing
    // or holds no dictionary; a texture that cannot be loaded is logged and
    // leaves the system running without drawing.
    bool initWithFile(const std::string& plistFile);
    // dirname is where the file's texture name is looked up first.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname);

    void stopSystem();
    void resetSystem();
    // Emitting: false once stopped or past its duration.
    bool isActive() const { return emitter_.isActive(); }
    // Removes the node from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    int getTotalParticles() const { return emitter_.config().maxParticles; }
    void setTotalParticles(int count) { emitter_.setMaxParticles(count); }
    std::size_t getParticleCount() const { return emitter_.particles().size(); }

    // The emitter's settings, to adjust after loading.
    ParticleConfig& getConfig() { return emitter_.config(); }
    const ParticleEmitter& getEmitter() const { return emitter_; }
    void setRandomSeed(uint32_t seed) { emitter_.setSeed(seed); }

    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Where a particle is drawn, in the node's space.
    Vec2 drawnPosition(const Particle& particle) const;

protected:
    ParticleSystem() = default;

    // From the space the birthplaces are tracked in to the node's: made once
    // per frame for all particles rather than inverted again for each.
    Mat4 birthplaceToNodeTransform() const;
    Vec2 drawnPosition(const Particle& particle, const Mat4& birthplaceToNode) const;

    ParticleEmitter emitter_;

private:
    // The emitter's place in the space its position type tracks.
    Vec2 trackedOrigin() const;
    void useBlendOf(const ParticleConfig& config);

    PositionType positionType_ = PositionType::FREE;
    bool autoRemoveOnFinish_ = false;
    RefPtr<Texture2D> texture_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    BlendFunc fileBlend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
