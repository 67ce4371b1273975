#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextureProtocol.h"

#include <string>

namespace engine {

class GLProgramState;
class SpriteFrame;
class Texture2D;

// A textured quad: from an image file, a texture (and rect), or a sprite
// frame. The quad is in the sprite's own space (points) and its colours are
// the displayed colour and opacity, multiplied by alpha when the texture has
// premultiplied alpha. Drawn by one QuadCommand, in design space, when its
// corners there overlap the visible rectangle.
class Sprite : public Node, public TextureProtocol {
public:
    // A sprite with no texture (draws nothing until given one).
    static Sprite* create();
    // Null, with a log line, when the file cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null, with a log line, when the frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    // --- texture and frame ----------------------------------------------------
    // Retains the texture; keeps the current rect.
    void setTexture(Texture2D* texture) override;
    Texture2D* getTexture() const override { return texture_.get(); }
    // The part of the texture shown, in points; sets the content size to it.
    virtual void setTextureRect(const Rect& rect);
    // With a rotated rect (90 degrees clockwise in the texture) and the size
    // the content takes (the untrimmed size of a frame).
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Shows the frame (texture, rect, trimming offset).
    virtual void setSpriteFrame(SpriteFrame* frame);
    // By name from the frame cache; nothing changes when it is unknown.
    virtual void setSpriteFrame(const std::string& name);
    // A new autoreleased frame of what the sprite shows.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // Offset of the trimmed rect inside the content, in points.
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    // --- look -------------------------------------------------------------------
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blend) override { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const override { return blendFunc_; }
    // Multiply the vertex colour by its alpha (the default when the texture
    // has premultiplied alpha).
    void setOpacityModifyRGB(bool modify);
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }
    const V3F_C4B_T2F_Quad& getQuad() const { return quad_; }

    GLProgramState* getGLProgramState() const { return programState_.get(); }
    // Retained; null draws nothing.
    virtual void setGLProgramState(GLProgramState* state);

    // --- node overrides ---------------------------------------------------------
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    Sprite();

protected:
    // Recomputes the quad's vertices, texture coordinates and colours.
    void updateQuad();
    void updateColor();
    void updateTextureCoords();
    void updateVertices();
    void updateBlendFunc();
    // Gives the design quad the quad's colours and texture coordinates.
    void updateDesignLook();
    // The quad's corners, bottom left (x1, y1) and top right (x2, y2), in
    // the sprite's space: what updateVertices() gives the quad, and each draw
    // reads without reaching the quad.
    struct Corners {
        float x1, y1, x2, y2;
    };
    Corners corners() const {
        const float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
        return {x1, y1, x1 + rect_.size.width, y1 + rect_.size.height};
    }

    // What every draw reads comes first, after the node's own.
    RefPtr<Texture2D> texture_;
    RefPtr<GLProgramState> programState_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    Vec2 offsetPosition_;
    Rect rect_;
    // The quad as the last draw queued it: its colours and texture
    // coordinates follow quad_'s as they change, its corners each draw.
    V3F_C4B_T2F_Quad designQuad_;
    QuadCommand quadCommand_;

    bool rectRotated_ = false;
    Vec2 unflippedOffsetPositionFromCenter_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool opacityModifyRGB_ = true;
    V3F_C4B_T2F_Quad quad_;
};

} // namespace engine
