/*
 * Ties a particle emitter to a node. Loading fills the emitter's settings, the node's position,
 * the blend and the texture; each update then steps the emitter with the node's origin, expressed
 * in the space its position type tracks. trackedOrigin() and birthplaceToNodeTransform() must
 * agree on that space, since one records birthplaces and the other brings them back to the node
 * for drawing. Updates are scheduled on entering and unscheduled on leaving.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/effects/ParticleConfigReader.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr uint32_t GL_SRC_ALPHA_FACTOR = 0x0302;
constexpr uint32_t GL_ONE_FACTOR = 1;

} // namespace

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    ParticleConfig config;
    config.maxParticles = count;
    // The default configuration has neither a rate nor a life, so its effective emission rate is
    // 0.
    emitter_ = ParticleEmitter(config);
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (path.empty()) {
        log("ERROR: particle file '%s' not found", plistFile.c_str());
        return false;
    }
    ValueMap dictionary;
    if (!FileUtils::getInstance()->readValueMapFromFile(path, dictionary)) return false;
    if (dictionary.empty()) {
        log("ERROR: particle file '%s' holds no particle settings", plistFile.c_str());
        return false;
    }
    // The slash is kept so that a texture name can be appended directly: "fx/fire.plist" gives
    // "fx/".
    std::size_t slash = path.find_last_of('/');
    return initWithDictionary(dictionary, slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& dirname) {
    if (!Node::init()) return false;
    ParticleConfig config = particleConfigFromValueMap(dictionary);
    emitter_ = ParticleEmitter(config);
    // The particle editor stores where it placed the emitter.
    setPosition(Vec2(particleNumber(dictionary, "sourcePositionx", 0.0f),
                     particleNumber(dictionary, "sourcePositiony", 0.0f)));
    // Has to come before setTexture, which starts from the blend stored here.
    useBlendOf(config);

    if (config.textureFile.empty()) {
        log("ERROR: particle settings name no texture file; the system will not draw");
        return true;
    }
    Texture2D* texture = nullptr;
    // A name starting with a slash skips the lookup beside the file. The name as written is tried
    // next, also when an image found beside the file fails to load.
    if (!dirname.empty() && config.textureFile.front() != '/') {
        std::string beside = FileUtils::getInstance()->fullPathForFilename(dirname + config.textureFile);
        if (!beside.empty()) texture = TextureCache::getInstance()->addImage(beside);
    }
    if (!texture && !FileUtils::getInstance()->fullPathForFilename(config.textureFile).empty()) {
        texture = TextureCache::getInstance()->addImage(config.textureFile);
    }
    if (texture) setTexture(texture);
    else log("ERROR: particle texture '%s' could not be loaded; the system will not draw", config.textureFile.c_str());
    return true;
}

void ParticleSystem::useBlendOf(const ParticleConfig& config) {
    fileBlend_ = BlendFunc{config.blendSource, config.blendDestination};
    blendFunc_ = fileBlend_;
}

// Starts again from the file's blend each time, so replacing a premultiplied texture with a
// straight one restores the source factor. This also discards a blend given to setBlendFunc, which
// therefore has to be called afterwards.
void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
    blendFunc_ = fileBlend_;
    // Colours of a premultiplied texture already carry alpha; weighting the
    // source by alpha again would darken every particle.
    if (texture && texture->hasPremultipliedAlpha() && blendFunc_.src == GL_SRC_ALPHA_FACTOR) {
        blendFunc_.src = GL_ONE_FACTOR;
    }
}

void ParticleSystem::stopSystem() { emitter_.stop(); }

void ParticleSystem::resetSystem() { emitter_.reset(); }

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

Vec2 ParticleSystem::trackedOrigin() const {
    switch (positionType_) {
    case PositionType::FREE: return convertToWorldSpace(Vec2());
    case PositionType::RELATIVE: return position_;
    case PositionType::GROUPED: break;
    }
    return Vec2();
}

// Maps recorded birthplaces into the node's present space. For a RELATIVE node without rotation,
// scale or anchor offset that moved from (100, 0) to (130, 0), a birthplace of (100, 0) becomes
// (-30, 0), so the particle stays put in the parent.
Mat4 ParticleSystem::birthplaceToNodeTransform() const {
    switch (positionType_) {
    case PositionType::FREE: return getWorldToNodeTransform();
    case PositionType::RELATIVE: return getParentToNodeTransform();
    case PositionType::GROUPED: break;
    }
    return Mat4();
}

Vec2 ParticleSystem::drawnPosition(const Particle& particle) const {
    return drawnPosition(particle, birthplaceToNodeTransform());
}

Vec2 ParticleSystem::drawnPosition(const Particle& particle, const Mat4& birthplaceToNode) const {
    // Grouped particles move with the emitter: where it stood at their birth does not count.
    if (positionType_ == PositionType::GROUPED) return particle.pos;
    // Only the birthplace is transformed; the particle's own offset is already in node space and
    // so turns and scales with the node.
    return particle.pos + birthplaceToNode.transformPoint(particle.startPos);
}

void ParticleSystem::update(float dt) {
    emitter_.update(dt, trackedOrigin());
    // Tested after the step, so the node goes in the same update in which its last particle dies.
    // Removal must stay the last action: the parent may hold the last reference, and members must
    // not be touched after that.
    if (autoRemoveOnFinish_ && emitter_.isFinished() && parent_) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

} // namespace engine
