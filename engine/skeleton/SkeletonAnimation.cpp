/*
 * Ties a skeleton's tracks, pose and drawing together in one node. Each update moves the tracks,
 * lets them write the pose, works out the bones' world transforms and only then tells the listener
 * about ended entries. Pose and colour changes merely mark the quads as stale; draw() rebuilds
 * them when it next runs and queues them as one command. The pose and the track state share the
 * same skeleton data, and both exist only after a successful init.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/sprites/TextureRegion.h"

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                                     float scale) {
    return createWith(&SkeletonAnimation::initWithFile, skeletonDataFile, atlasFile, scale);
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    return createWith(&SkeletonAnimation::initWithData, std::move(data));
}

bool SkeletonAnimation::initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale) {
    // A failed load arrives as null data, which initWithData() turns into false.
    return initWithData(loadSkeletonData(skeletonDataFile, atlasFile, scale));
}

bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data) {
    // The track and pose methods use state_ and pose_ without checking them, so a node whose init
    // failed must not be used.
    if (!data || !Node::init()) return false;
    pose_ = std::make_unique<SkeletonPose>(data);
    state_ = std::make_unique<SkeletonAnimationState>(data);
    setContentSize(data->bounds.size);
    scheduleUpdate();
    return true;
}

// The pose does not change here; the new clip shows from the next update. If an entry was
// replaced, the listener hears of it before this returns.
SkeletonTrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    SkeletonTrackEntry* entry = state_->setAnimation(trackIndex, name, loop);
    dispatchEnds();
    return entry;
}

// Nothing to dispatch: queuing ends no entry, and on an empty track there is none to replace.
SkeletonTrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    return state_->addAnimation(trackIndex, name, loop, delay);
}

SkeletonTrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const { return state_->getCurrent(trackIndex); }

void SkeletonAnimation::clearTrack(int trackIndex) {
    state_->clearTrack(trackIndex);
    dispatchEnds();
}

void SkeletonAnimation::clearTracks() {
    state_->clearTracks();
    dispatchEnds();
}

void SkeletonAnimation::setToSetupPose() {
    pose_->setToSetupPose();
    posed();
}

// Reads the world transform as last worked out, so a newly set animation moves the result only
// after an update.
Vec2 SkeletonAnimation::getBonePosition(const std::string& boneName) const {
    const int bone = getData().findBone(boneName);
    if (bone < 0) return Vec2();
    const SkeletonTransform& world = pose_->bones()[std::size_t(bone)].world;
    return Vec2(world.tx, world.ty);
}

void SkeletonAnimation::update(float dt) {
    // A listener may remove the last owner of this node.
    RefPtr<SkeletonAnimation> keepAlive(this);
    state_->update(dt, *pose_);
    // Must follow the tracks, which change the pose, and come before the listener, which may ask
    // for bone positions.
    pose_->updateWorldTransforms();
    posed();
    dispatchEnds();
}

void SkeletonAnimation::posed() { quadsDirty_ = true; }

// Hands out ends until none are left. Say track 0 finishes and the listener sets a new clip on it:
// the track is already empty, so no further end is raised and the next take stops the loop.
void SkeletonAnimation::dispatchEnds() {
    // Ends raised by a listener's own calls are handed out by the loop below.
    if (dispatching_) return;
    dispatching_ = true;
    for (std::vector<int> ended = state_->takeEndedTracks(); !ended.empty(); ended = state_->takeEndedTracks()) {
        for (int track : ended) {
            // With no listener the ends are still taken and dropped, so one set later does not
            // hear of old ones. It is checked for each end because a listener may clear itself.
            if (!endListener_) continue;
            // Called through a copy, since a listener that calls setEndListener() would otherwise
            // destroy the function it is running in.
            EndListener listener = endListener_;
            listener(track);
        }
    }
    dispatching_ = false;
}

void SkeletonAnimation::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    // The tint is baked into the vertex colours, so a new colour means new quads.
    quadsDirty_ = true;
}

void SkeletonAnimation::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    quadsDirty_ = true;
}

// Goes through the slots in draw order, so later quads cover earlier ones. Without a texture the
// list stays empty and draw() queues nothing.
void SkeletonAnimation::rebuildQuads() {
    quads_.clear();
    const SkeletonData& data = getData();
    Texture2D* texture = data.texture.get();
    if (!texture) return;
    const bool premultiplied = texture->hasPremultipliedAlpha();
    for (std::size_t s = 0; s < data.slots.size(); ++s) {
        const SkeletonSlotData& slot = data.slots[s];
        const int shown = pose_->slotAttachment(int(s));
        // A negative index means the slot shows no attachment.
        if (shown < 0) continue;
        const SkeletonRegionAttachment& attachment = slot.attachments[std::size_t(shown)];
        const SpriteFrame& region = *attachment.region;
        // Places the attachment relative to its bone first, then applies the bone's world
        // transform, which takes it to the node's space.
        const SkeletonTransform place = pose_->bones()[std::size_t(slot.bone)].world.times(SkeletonTransform::of(
            attachment.x, attachment.y, attachment.rotation, attachment.scaleX, attachment.scaleY));
        // The trimmed picture inside the attachment's rectangle, as the sheet places it.
        const Size& original = region.getOriginalSize();
        // Scales from sheet size to attachment size. A picture 100 wide before trimming on an
        // attachment 50 wide gives 0.5, so a trimmed width of 80 gives a halfWidth of 20, and an
        // offset of 6 moves the centre by 3.
        const float sx = attachment.width / original.width, sy = attachment.height / original.height;
        const Vec2 centre(region.getOffset().x * sx, region.getOffset().y * sy);
        const float halfWidth = region.getRect().size.width * sx / 2.0f;
        const float halfHeight = region.getRect().size.height * sy / 2.0f;
        // The corners are turned one by one, so a rotated bone gives a rotated quad and not its
        // bounding box.
        auto corner = [&](float dx, float dy) {
            const Vec2 p = place.apply(Vec2(centre.x + dx, centre.y + dy));
            return Vertex3F{p.x, p.y, 0.0f};
        };
        V3F_C4B_T2F_Quad& quad = quads_.emplace_back();
        quad.bl.vertices = corner(-halfWidth, -halfHeight);
        quad.br.vertices = corner(halfWidth, -halfHeight);
        quad.tl.vertices = corner(-halfWidth, halfHeight);
        quad.tr.vertices = corner(halfWidth, halfHeight);
        setQuadTextureRegion(quad, *texture, region.getRect(), region.isRotated());
        // Told whether the texture is premultiplied, so the tint agrees with the blend pair that
        // draw() picks by the same test.
        quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors =
            vertexColor(slot.color, displayedColor_, displayedOpacity_, premultiplied);
    }
}

void SkeletonAnimation::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    // Several updates or colour changes between two draws cost a single rebuild.
    if (quadsDirty_) {
        rebuildQuads();
        quadsDirty_ = false;
    }
    Texture2D* texture = getData().texture.get();
    if (!renderer || quads_.empty() || !texture) return;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    if (!state) return;
    const BlendFunc blend =
        texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // The command is given the address of quads_, and the renderer that of the command, so both
    // are members that outlive this call.
    command_.init(globalZOrder_, texture->getName(), state, blend, quads_.data(), quads_.size(), transform);
    renderer->addCommand(&command_);
}

} // namespace engine
