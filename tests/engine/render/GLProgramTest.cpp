/*
 * Checks how shader programs are built, cached and fed with uniforms. Lookups by name go through
 * the program cache, while sources given directly either link or yield null. To see a uniform
 * arrive on screen, a small node queues a custom command during the visit; the renderer runs it
 * later, and it applies the program state and draws a quad over the whole frame.
 */
#include "engine/render/CustomCommand.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Shaders.h"

#include "tests/engine/render/GLTestFixture.h"

namespace engine::testing {
namespace {

using GLProgramTest = GLTestFixture;

// Ignores the vertex colour, so the uniform alone decides what the quad looks like.
const char* const UNIFORM_COLOR_FRAG = R"(
precision mediump float;
uniform vec4 u_fill;
void main() { gl_FragColor = u_fill; }
)";

// Fills the whole screen with the program through a custom command.
struct FullScreenQuad : Node {
    // A plain pointer that holds no reference: set it before the first draw and keep the state
    // alive until the frame is rendered.
    GLProgramState* state = nullptr;
    // A member, not a local of draw(), because the renderer is handed its address and runs it
    // after draw() has returned.
    CustomCommand command;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t) override {
        command.init(0);
        // The transform is captured by copy, since the reference passed to draw() may be gone when
        // the renderer calls this.
        command.func = [this, transform] {
            const GLfloat positions[] = {0, 0, 256, 0, 0, 256, 256, 256};
            // All zero, so a shader that used the vertex colour would give black and fail the
            // tests.
            const GLubyte colors[16] = {};
            state->apply(transform);
            // Source times one plus destination times zero: the quad overwrites the clear colour
            // whatever its alpha.
            GLStateCache::blendFunc(GL_ONE, GL_ZERO);
            GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION |
                                              GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
            // Locations 0 and 1 are hard-coded, which works because programs bind position and
            // colour there. The arrays are locals, so the draw call has to stay in this function.
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colors);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        };
        renderer->addCommand(&command);
    }
};

TEST_F(GLProgramTest, BuiltInsLinkWithFixedAttributeLocations) {
    const char* names[] = {GLProgram::SHADER_NAME_POSITION_COLOR, GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP,
                           GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR,
                           GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP,
                           GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(name);
        ASSERT_NE(program, nullptr);
        EXPECT_NE(program->getProgram(), 0u);
        // A second lookup must return the same object, not link another program.
        EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(name), program);
        EXPECT_EQ(program->getAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION), 0);
        EXPECT_EQ(program->getAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR), 1);
    }
    GLProgram* textured = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    EXPECT_EQ(textured->getAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD), 2);
    // The linker picks uniform locations, so any value from 0 up is right; -1 is GL's answer for a
    // name it doesn't know.
    EXPECT_GE(textured->getUniformLocation(GLProgram::UNIFORM_NAME_MVP_MATRIX), 0);
    EXPECT_EQ(textured->getUniformLocation("u_noSuchThing"), -1);
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("NoSuchProgram"), nullptr);
}

TEST_F(GLProgramTest, SourcesThatDoNotBuildGiveNull) {
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    // The first two cases break one stage and pair it with a working one. In the third both stages
    // can compile, but linking fails because no vertex output feeds v_missing.
    const Case cases[] = {
        {"vertex syntax error", "void main() { gl_Position = ; }", SHADER_POSITION_COLOR_FRAG},
        {"fragment syntax error", SHADER_POSITION_COLOR_VERT, "void main() { gl_FragColor = vec4(1.0) }"},
        {"varying the vertex shader lacks", SHADER_POSITION_COLOR_VERT,
         "precision mediump float; varying vec4 v_missing; void main() { gl_FragColor = v_missing; }"},
        {"empty sources", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GLProgram::createWithByteArrays(c.vertex, c.fragment), nullptr);
    }
}

TEST_F(GLProgramTest, ProgramStateUniformsReachTheDraw) {
    GLProgram* program = GLProgram::createWithByteArrays(SHADER_POSITION_COLOR_VERT, UNIFORM_COLOR_FRAG);
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformVec4("u_fill", 0.0f, 1.0f, 0.0f, 1.0f);
    RefPtr<FullScreenQuad> quad(new FullScreenQuad());
    // The object starts with one reference and RefPtr adds its own; dropping the first leaves
    // RefPtr as sole owner.
    quad->release();
    quad->state = state;
    drawFrame(quad);
    EXPECT_TRUE(colorNear(pixel(128, 128), Color4B(0, 255, 0, 255)));

    // A later value of the same uniform replaces the first one.
    state->setUniformVec4("u_fill", 0.0f, 0.0f, 1.0f, 1.0f);
    // Still one entry after two sets: values are stored per uniform, not appended.
    EXPECT_EQ(state->getUniformCount(), 1u);
    drawFrame(quad);
    EXPECT_TRUE(colorNear(pixel(10, 250), Color4B(0, 0, 255, 255)));
}

TEST_F(GLProgramTest, SharedStatePerProgram) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    GLProgramState* shared = GLProgramState::getOrCreateWithGLProgram(program);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR), shared);
    // create() gives a separate state each time, so its uniforms can change without touching those
    // of the shared one.
    EXPECT_NE(GLProgramState::create(program), shared);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(nullptr), nullptr);
}

} // namespace
} // namespace engine::testing
