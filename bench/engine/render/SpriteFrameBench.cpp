// One frame of 2,000 sprites from one sheet, alone and with 50 labels of one
// font: visit, sort, batch and draw on the headless context (finished, so the
// rasteriser's time counts), in time and in draw calls. The reference draws
// the same 2,000 quads, built once, with the bare GLES2 calls of one batch:
// the sprites' frame less the reference is the engine's own share, and the
// visits' CPU time (visit_cpu_us) the bulk of it, measured directly.

#include "bench/engine/support/DrawnFrame.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/labels/Label.h"
#include "engine/nodes/Node.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

#include <benchmark/benchmark.h>

#include "engine/render/GL.h"
#include "engine/render/Shaders.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Side of the square frame in pixels, and also the modulus that keeps sprite and label positions
// inside it.
constexpr int kScreen = 512;
constexpr int kSprites = 2000;
// Must stay in step with the 4x4 layout of the sheet and with the divisions by 4 that turn a frame
// number into a column and a row.
constexpr int kFramesInSheet = 16;
constexpr int kLabels = 50;
// An absolute system path: where this font is not installed, the benchmark with labels stops with
// an error.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A 4x4 sheet of 32x32 frames, each its own colour: rows top-down.
std::vector<uint8_t> sheetPixels() {
    std::vector<uint8_t> pixels(128 * 128 * 4);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Four bytes a pixel, row after row: x 33, y 2 starts at byte (2 * 128 + 33) * 4 =
            // 1156.
            uint8_t* p = &pixels[(std::size_t(y) * 128 + x) * 4];
            p[0] = uint8_t(x * 2);
            p[1] = uint8_t(y * 2);
            // Red and green reach at most 254 and blue (3 + 3) * 30 = 180, so no channel wraps.
            // Pixel (40, 70) becomes red 80, green 140, blue 90.
            p[2] = uint8_t((x / 32 + y / 32) * 30);
            p[3] = 255;
        }
    }
    return pixels;
}

// Where sprite i of the frame stands, how it is turned and which frame it shows.
Vec2 spritePosition(int i) { return Vec2(float((i * 37) % kScreen), float((i * 91) % kScreen)); }
// The sprites and the raw quads both take their layout from these functions, which keeps the two
// frames comparable. Sprite 725 stands at (201, 439), is turned 5 degrees and shows frame 5.
float spriteRotation(int i) { return float(i % 360); }
int spriteFrame(int i) { return i % kFramesInSheet; }

void frameOfSheetSprites(benchmark::State& state, int labels) {
    // Declared first so that it is destroyed last: the texture, nodes and renderer below are gone
    // before the context is.
    auto context = GLContext::createHeadless(kScreen, kScreen, GLContextAttrs());
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    std::vector<uint8_t> pixels = sheetPixels();
    RefPtr<Image> image(new Image());
    // The RefPtr has taken its own reference, so the one from new is dropped and the image is
    // freed with the RefPtr.
    image->release();
    image->initWithRawData(pixels.data(), 128, 128, true);
    Texture2D* sheet = TextureCache::getInstance()->addImage(image, "bench-sheet");

    RefPtr<Node> root = Node::create();
    for (int i = 0; i < kSprites; ++i) {
        const int frame = spriteFrame(i);
        // Frame 6 is column 2, row 1 of the sheet, so its rectangle starts at (64, 32).
        Sprite* sprite = Sprite::createWithSpriteFrame(
            SpriteFrame::createWithTexture(sheet, Rect(32.0f * (frame % 4), 32.0f * (frame / 4), 32, 32)));
        sprite->setPosition(spritePosition(i));
        sprite->setRotation(spriteRotation(i));
        root->addChild(sprite);
    }
    for (int i = 0; i < labels; ++i) {
        // Each label has its own text, such as "Score 3702" for label 3, while the font and size
        // are shared.
        Label* label = Label::createWithTTF("Score " + std::to_string(i * 1234), kFont, 20);
        if (!label) {
            state.SkipWithError("font missing");
            return;
        }
        label->setPosition(float((i * 53) % kScreen), float((i * 29) % kScreen));
        root->addChild(label);
    }
    // After this the tree alone keeps the sprites and labels alive, and no leftover temporaries
    // are released during the timed frames.
    AutoreleasePool::current().drain();

    Renderer renderer;
    bench::setUpSquareFrame(renderer, kScreen);
    float drift = 0.0f;
    bench::VisitClock visits;
    for (auto _ : state) {
        // Moving the root dirties every transform, as a scrolling level does.
        root->setPositionX(drift);
        // Switching between 0 and 1 gives a new position every frame without letting the sprites
        // wander off the screen over many iterations.
        drift = drift == 0.0f ? 1.0f : 0.0f;
        bench::drawFrame(renderer, *root, &visits);
    }
    bench::reportDrawCounters(state, renderer);
    visits.report(state, "visit_cpu_us");
    // The nodes go before the cache that holds their sheet, and both while the context still
    // exists.
    root.reset();
    TextureCache::destroyInstance();
}

void BM_FrameOf2000SheetSpritesAnd50Labels(benchmark::State& state) { frameOfSheetSprites(state, kLabels); }
BENCHMARK(BM_FrameOf2000SheetSpritesAnd50Labels)->Unit(benchmark::kMillisecond);

void BM_FrameOf2000SheetSprites(benchmark::State& state) { frameOfSheetSprites(state, 0); }
BENCHMARK(BM_FrameOf2000SheetSprites)->Unit(benchmark::kMicrosecond);

// The null length array tells GL that the source is a null-terminated string.
GLuint compiledShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The same quads as the sprites', in the same order, with the bare calls.
void BM_RawGLES2FrameOf2000Quads(benchmark::State& state) {
    auto context = GLContext::createHeadless(kScreen, kScreen, GLContextAttrs());
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    context->makeCurrent();
    // GL calls need a current context, and the context's own framebuffer must be bound to receive
    // the drawing.
    context->bindFramebuffer();
    GLuint program = glCreateProgram();
    glAttachShader(program, compiledShader(GL_VERTEX_SHADER, SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT));
    glAttachShader(program, compiledShader(GL_FRAGMENT_SHADER, SHADER_POSITION_TEXTURE_COLOR_FRAG));
    // Bound locations take effect only at link time, so these come before glLinkProgram. The
    // numbers match the glVertexAttribPointer calls in the loop.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    // glUniform calls act on the program in use, so it is selected before its uniforms are set.
    glUseProgram(program);
    // One unit is one pixel with the origin at the bottom left, the same projection that
    // setUpSquareFrame gives the renderer.
    const Mat4 projection = Mat4::orthographic(0, float(kScreen), 0, float(kScreen), -1024, 1024);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_PMatrix"), 1, GL_FALSE, projection.m.data());
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    std::vector<uint8_t> pixels = sheetPixels();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded; the default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 128, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // Each sprite's 32x32 quad about its centre, turned clockwise, corners tl, bl, tr, br.
    std::vector<V3F_C4B_T2F> vertices;
    std::vector<uint16_t> indices;
    for (int i = 0; i < kSprites; ++i) {
        const Vec2 at = spritePosition(i);
        // Negated because positive angles turn counter-clockwise when y points up. At 90 degrees c
        // is 0 and s is -1, so the top-left corner (-16, 16) lands at (16, 16), the top right.
        const float turn = -spriteRotation(i) * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(turn), s = std::sin(turn);
        const int frame = spriteFrame(i);
        // Integer division picks the row: frame 6 gives u0 0.5 and v0 0.25. The sheet's first row
        // is at v 0, so the top corners take v0 and the bottom ones v0 + 0.25.
        const float u0 = float(frame % 4) / 4.0f, v0 = float(frame / 4) / 4.0f;
        const float corners[4][4] = {{-16, 16, u0, v0}, {-16, -16, u0, v0 + 0.25f},
                                     {16, 16, u0 + 0.25f, v0}, {16, -16, u0 + 0.25f, v0 + 0.25f}};
        // Index of this quad's first vertex, 12 for sprite 3. The 2,000 quads use 8,000 vertices,
        // well within 16 bits; more than 16,384 quads would wrap.
        const auto base = uint16_t(vertices.size());
        for (const auto& corner : corners) {
            V3F_C4B_T2F v;
            v.vertices = {at.x + c * corner[0] - s * corner[1], at.y + s * corner[0] + c * corner[1], 0.0f};
            v.colors = Color4B(255, 255, 255, 255);
            v.texCoords = {corner[2], corner[3]};
            vertices.push_back(v);
        }
        // Two triangles share the bl-tr diagonal: sprite 3 gives 12, 13, 14 and 14, 13, 15.
        for (uint16_t corner : {0, 1, 2, 2, 1, 3}) indices.push_back(uint16_t(base + corner));
    }
    glEnable(GL_BLEND);
    // Blending for premultiplied colours; with the sheet's alpha of 255 a quad simply covers what
    // lies under it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GLuint attribute : {0u, 1u, 2u}) glEnableVertexAttribArray(attribute);
    // No vertex buffer is bound, so GL reads straight from this vector at every draw. It must not
    // grow or be freed while the loop runs.
    const auto* base = reinterpret_cast<const char*>(vertices.data());
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(program);
        glBindTexture(GL_TEXTURE_2D, texture);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(V3F_C4B_T2F, vertices));
        // Normalised, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(V3F_C4B_T2F, colors));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(V3F_C4B_T2F, texCoords));
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        // Waits for the rasteriser, as drawFrame does, so that both figures cover finished frames.
        glFinish();
    }
    state.counters["draw_calls"] = 1;
    state.counters["vertices"] = double(vertices.size());
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
}
BENCHMARK(BM_RawGLES2FrameOf2000Quads)->Unit(benchmark::kMicrosecond);

} // namespace
