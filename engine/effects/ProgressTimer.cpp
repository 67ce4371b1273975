/*
 * Draws the part of a sprite that a percentage selects, as a list of coloured, textured triangles.
 * The setters only store state; the shape is computed in the sprite's unit square when vertices
 * are asked for, then mapped through the sprite's quad. Drawing goes through the same path, so it
 * always uses freshly built vertices.
 */
#include "engine/effects/ProgressTimer.h"

#include "engine/base/Log.h"
#include "engine/effects/ProgressGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createWith(&ProgressTimer::initWithSprite, sprite); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        log("ERROR: a progress timer needs a sprite");
        return false;
    }
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is read at this call; setting the same sprite again picks up a changed size.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setType(Type type) {
    type_ = type;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    // Stored as given: barProgressRect() clamps each rate to 0-1 when the shape is built.
    barChangeRate_ = rate;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    reverseDirection_ = reverse;
}

Color4B ProgressTimer::spriteVertexColor() const {
    const Texture2D* texture = sprite_->getTexture();
    // A sprite without a texture counts as premultiplied.
    return vertexColor(Color4B(sprite_->getDisplayedColor(), sprite_->getDisplayedOpacity()), displayedColor_,
                       displayedOpacity_, !texture || texture->hasPremultipliedAlpha());
}

// The sprite's quad carries its trimming, rotation and flips; a point of the
// unit square maps into it bilinearly, for place and texture alike.
V2F_C4B_T2F ProgressTimer::vertexAt(const Vec2& unit, const Color4B& color) const {
    const V3F_C4B_T2F_Quad& q = sprite_->getQuad();
    // Blends along the bottom and top edges by x, then between them by y. With 0 at the left
    // corners and 40 at the right ones, the point (0.25, 0.5) gives 10 on both edges and so 10.
    auto mix = [&unit](float bl, float br, float tl, float tr) {
        float bottom = bl + (br - bl) * unit.x;
        float top = tl + (tr - tl) * unit.x;
        return bottom + (top - bottom) * unit.y;
    };
    V2F_C4B_T2F v;
    v.vertices = Vec2(mix(q.bl.vertices.x, q.br.vertices.x, q.tl.vertices.x, q.tr.vertices.x),
                      mix(q.bl.vertices.y, q.br.vertices.y, q.tl.vertices.y, q.tr.vertices.y));
    v.texCoords = {mix(q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u),
                   mix(q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v)};
    v.colors = color;
    return v;
}

void ProgressTimer::rebuild() {
    vertices_.clear();
    if (!sprite_) return;
    Color4B color = spriteVertexColor();
    if (type_ == Type::RADIAL) {
        std::vector<Vec2> fan = radialProgressFan(percentage_, midpoint_, reverseDirection_);
        // Splits the fan into triangles that share its centre: five points give (0,1,2), (0,2,3)
        // and (0,3,4). Writing i + 1 < size keeps the empty fan of 0 percent from underflowing the
        // unsigned size.
        for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
            for (const Vec2& p : {fan[0], fan[i], fan[i + 1]}) vertices_.push_back(vertexAt(p, color));
        }
    } else {
        // At 25 percent, midpoint (0, 0) and rate (1, 0), this is the left quarter at full height.
        Rect r = barProgressRect(percentage_, midpoint_, barChangeRate_);
        if (r.size.width <= 0.0f || r.size.height <= 0.0f) return;
        Vec2 bl(r.getMinX(), r.getMinY()), br(r.getMaxX(), r.getMinY());
        Vec2 tl(r.getMinX(), r.getMaxY()), tr(r.getMaxX(), r.getMaxY());
        // Two triangles that share the diagonal from bottom-left to top-right.
        for (const Vec2& p : {tl, bl, tr, tr, bl, br}) vertices_.push_back(vertexAt(p, color));
    }
}

// Rebuilt on every request: a handful of vertices, and the sprite's colour
// may have changed behind the timer's back.
const std::vector<V2F_C4B_T2F>& ProgressTimer::getVertices() {
    rebuild();
    return vertices_;
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // The rebuild must come first: without a sprite it leaves the list empty, so the sprite is
    // known to exist when its texture is read.
    if (getVertices().empty() || !sprite_->getTexture()) return;
    if (!renderer->checkVisibility(transform, contentSize_)) return;
    // In the batch of the sprites of its texture.
    command_.init(globalZOrder_, sprite_->getTexture()->getName(), renderer->getBatchProgramState(),
                  sprite_->getBlendFunc(), vertices_.data(), vertices_.size(), transform);
    renderer->addCommand(&command_);
}

} // namespace engine
