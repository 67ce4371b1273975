#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class GLProgramState;
class Texture2D;

// Draws its sprite children (and theirs), all of one texture, in one command.
// Children that are not sprites, or sprites of another texture, are refused
// with a log line.
class SpriteBatchNode : public Node {
public:
    // The capacity is the number of sprites to make room for; more still fit.
    static constexpr std::size_t DEFAULT_CAPACITY = 29;

    static SpriteBatchNode* create(const std::string& file, std::size_t capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = DEFAULT_CAPACITY);
    bool initWithFile(const std::string& file, std::size_t capacity);
    bool initWithTexture(Texture2D* texture, std::size_t capacity);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    SpriteBatchNode();

private:
    bool accepts(Node* child) const;
    void collectQuads(Node* node);

    RefPtr<Texture2D> texture_;
    RefPtr<GLProgramState> programState_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<V3F_C4B_T2F_Quad> quads_;
    QuadCommand quadCommand_;
};

} // namespace engine
