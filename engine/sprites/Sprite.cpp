/*
 * Keeps a textured quad in step with the sprite's texture, rect, flips and colour, and queues it
 * for drawing. One quad lies in the sprite's own space and is updated by the setters; a second, in
 * design space, copies its colours and texture coordinates when they change and gets new corners
 * in each draw that has a texture and program state. The initialisers all end in one that resets
 * flips and offset, then sets the texture and rect.
 */
#include "engine/sprites/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/PlaneTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/sprites/TextureRegion.h"

#include <utility>

namespace engine {

namespace {

Texture2D* textureOfFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) log("Sprite: cannot make a sprite of \"%s\"", file.c_str());
    return texture;
}

} // namespace

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Sprite* Sprite::create() { return createWith(&Sprite::init); }

Sprite* Sprite::create(const std::string& file) {
    return createWith(static_cast<bool (Sprite::*)(const std::string&)>(&Sprite::initWithFile), file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWith(static_cast<bool (Sprite::*)(const std::string&, const Rect&)>(&Sprite::initWithFile), file,
                      rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWith(static_cast<bool (Sprite::*)(Texture2D*)>(&Sprite::initWithTexture), texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createWith(static_cast<bool (Sprite::*)(Texture2D*, const Rect&, bool)>(&Sprite::initWithTexture),
                      texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createWith(&Sprite::initWithSpriteFrame, frame); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith(&Sprite::initWithSpriteFrameName, name);
}

// Calls the three-argument version directly because it accepts a null texture; the one-argument
// version refuses it.
bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = textureOfFile(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = textureOfFile(file);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    flippedX_ = flippedY_ = false;
    // Clears what an earlier frame left behind, since setTextureRect() below builds the vertices
    // from the trimming offset.
    offsetPosition_ = unflippedOffsetPositionFromCenter_ = Vec2();
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    // The texture goes before the rect: updateTextureCoords() measures the rect against it and
    // does nothing while there is none.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The call above treated the rect as the whole content. This adds the frame's trimming offset
    // and original size.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named \"%s\"", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// Replaces any blend function or opacity mode set by hand with the one that suits the new texture.
// Texture coordinates are not recomputed here; setTextureRect() does that.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    updateBlendFunc();
    updateColor();
}

void Sprite::updateBlendFunc() {
    // No texture counts as premultiplied, which matches the defaults of both fields. The blend
    // function and the colour multiplication change together, because premultiplied blending
    // expects colours that already carry their alpha.
    const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    blendFunc_ = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    opacityModifyRGB_ = premultiplied;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rectRotated_ = rotated;
    rect_ = rect;
    // The content size must be in place before updateQuad(), which centres the rect inside it.
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Stored first because setTextureRect() below turns it into vertex positions. The texture is
    // set only when it differs, so frames from one texture keep a blend function chosen by the
    // caller.
    unflippedOffsetPositionFromCenter_ = frame->getOffset();
    if (frame->getTexture() != texture_.get()) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    // The offset is stored unflipped, so giving this frame back to setSpriteFrame() on a flipped
    // sprite mirrors it once, not twice.
    return SpriteFrame::createWithTexture(texture_.get(), rect_, rectRotated_, unflippedOffsetPositionFromCenter_,
                                          contentSize_);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Only texture and rect are compared: frames that differ just in offset, rotation or original
    // size count as the same.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    updateQuad();
}

void Sprite::setOpacityModifyRGB(bool modify) {
    if (opacityModifyRGB_ == modify) return;
    opacityModifyRGB_ = modify;
    updateColor();
}

void Sprite::setGLProgramState(GLProgramState* state) { programState_ = state; }

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    // The base call comes first, since updateColor() reads the displayed colour it works out.
    Node::updateDisplayedColor(parentColor);
    updateColor();
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void Sprite::updateQuad() {
    updateVertices();
    updateTextureCoords();
    updateColor();
}

void Sprite::updateVertices() {
    // A flip mirrors the trimming offset as well as the image.
    Vec2 relative = unflippedOffsetPositionFromCenter_;
    if (flippedX_) relative.x = -relative.x;
    if (flippedY_) relative.y = -relative.y;
    // The frame's offset runs from centre to centre; this makes it the rect's bottom left corner.
    // Content 100 wide, rect 60 and offset 5 give 5 + 20 = 25, leaving 15 on the right. Flipped,
    // -5 + 20 = 15, so the two margins swap.
    offsetPosition_.x = relative.x + (contentSize_.width - rect_.size.width) / 2.0f;
    offsetPosition_.y = relative.y + (contentSize_.height - rect_.size.height) / 2.0f;
    const Corners c = corners();
    quad_.bl.vertices = {c.x1, c.y1, 0.0f};
    quad_.br.vertices = {c.x2, c.y1, 0.0f};
    quad_.tl.vertices = {c.x1, c.y2, 0.0f};
    quad_.tr.vertices = {c.x2, c.y2, 0.0f};
}

void Sprite::updateTextureCoords() {
    if (!texture_) return;
    setQuadTextureRegion(quad_, *texture_, rect_, rectRotated_, flippedX_, flippedY_);
    updateDesignLook();
}

void Sprite::updateColor() {
    const Color4B color =
        vertexColor(Color4B(255, 255, 255, 255), displayedColor_, displayedOpacity_, opacityModifyRGB_);
    quad_.bl.colors = quad_.br.colors = quad_.tl.colors = quad_.tr.colors = color;
    updateDesignLook();
}

void Sprite::updateDesignLook() {
    // Walks each quad as four vertices in a row, which relies on tl being its first member.
    // Positions are left out because the design quad's are in another space.
    const V3F_C4B_T2F* from = &quad_.tl;
    V3F_C4B_T2F* to = &designQuad_.tl;
    for (int corner = 0; corner < 4; ++corner) {
        to[corner].colors = from[corner].colors;
        to[corner].texCoords = from[corner].texCoords;
    }
}

void Sprite::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Most sprites have no children: their visit is the node's without the
    // children's order and their loops.
    if (!children_.empty()) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (!visible_) return;
    // The transform and event index are taken even without a renderer: SpriteBatchNode visits its
    // subtree with a null one and then reads the transforms. They also come before draw(), which
    // is given the fresh transform.
    const uint32_t flags = visitTransform(parentTransform, parentFlags);
    takeEventPriorityIndex();
    if (renderer) draw(renderer, modelViewTransform_, flags);
    visitChildrenFrom(0, renderer, flags);
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer || !texture_ || !programState_) return;
    // The corners are taken to design space once, for the visibility test
    // and for the batch alike; the rest of the design quad is kept current.
    // The quad is the rectangle updateVertices() made, in the plane.
    const Corners c = corners();
    // Writes the corners starting from tl. It has to run before the visibility test and the
    // command, which both read the design quad.
    PlaneTransform(transform).applyToRect(c.x1, c.y1, c.x2, c.y2, &designQuad_.tl);
    if (!renderer->checkVisibility(designQuad_)) return;
    // The command and its quad are members, not locals, so the addresses handed over stay valid
    // after draw() returns, for as long as the sprite lives.
    quadCommand_.initInDesignSpace(globalZOrder_, texture_->getName(), programState_.get(), blendFunc_, &designQuad_,
                                   1);
    renderer->addCommand(&quadCommand_);
}

} // namespace engine
