#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TrianglesCommand.h"

#include <vector>

namespace engine {

class Sprite;

// Shows part of a sprite by a percentage, 0 to 100: a sector that sweeps
// clockwise from 12 o'clock about the midpoint (RADIAL, the default), or a
// bar that grows from the midpoint along the axes whose change rate is 1
// (BAR). The sprite is held, not a child; the timer takes its size and its
// texture, and draws its colour and opacity times the timer's own.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type);
    Type getType() const { return type_; }
    // Clamped to 0-100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // In the unit square of the sprite; clamped to it.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Counter-clockwise sweep for a radial timer.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverseDirection_; }

    // The triangles (three vertices each) that the timer draws, in its own space.
    const std::vector<V2F_C4B_T2F>& getVertices();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    ProgressTimer() = default;

private:
    void rebuild();
    V2F_C4B_T2F vertexAt(const Vec2& unit, const Color4B& color) const;
    // The sprite's colour and opacity times the timer's own.
    Color4B spriteVertexColor() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.0f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
    bool reverseDirection_ = false;
    std::vector<V2F_C4B_T2F> vertices_;
    TrianglesCommand command_;
};

} // namespace engine
