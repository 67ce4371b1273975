/*
 * Draws the figure from its JSON file and sheet and compares single pixels with expected colours.
 * Each case loads a fresh skeleton under a new root, lets the case's own function pose it, draws
 * one frame, saves that frame as a picture and then reads the probes. No scene runs here, so clips
 * move only by the explicit update calls. A last test counts the batches drawn.
 */
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/skeleton/SkeletonFiles.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

const Color4B kBlack(0, 0, 0, 255);

struct Probe {
    int x, y;
    Color4B expected;
};

class SkeletonDrawTest : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        // A skip in the base set-up returns only from that function, so it has to be checked again
        // here before files are written.
        if (IsSkipped()) return;
        writeFigure();
    }
};

// The setup pose: every region in its place and orientation, trimmed and
// turned regions as the sheet says, the slot colour applied.
const std::vector<Probe> kSetupPose = {
    {128, 128, Color4B(0, 0, 128, 255)}, // body, half transparent
    {178, 128, kRed},                    // arm, 50 right of the root
    {163, 128, kRed},
    {160, 128, kBlack}, // the arm picture is 32 wide
    {50, 188, kGreen},  // flag, left half
    {66, 188, kYellow}, // flag, right half
    {66, 68, kWhite},   // dot, 8 right of its centre
    {50, 68, kBlack},
    {128, 178, kBlack},
};

TEST_F(SkeletonDrawTest, ReadBackFrames) {
    struct Case {
        const char* name;
        float scale;
        std::function<void(SkeletonAnimation*)> setUp;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"setup pose", 1.0f, [](SkeletonAnimation*) {}, kSetupPose},
        {"raised",
         1.0f,
         [](SkeletonAnimation* s) {
             s->setAnimation(0, "raise", false);
             // A full second turns the arm's bone by 90 degrees, so the picture 50 right of the
             // root moves to 50 above it, at (128, 178).
             s->update(1.0f);
         },
         {{128, 178, kRed}, {128, 163, kRed}, {178, 128, kBlack}, {50, 188, kGreen}}},
        {"half raised",
         1.0f,
         [](SkeletonAnimation* s) {
             s->setAnimation(0, "raise", false);
             // Half the second gives 45 degrees: 50 * cos 45 is about 35 on each axis.
             s->update(0.5f);
         },
         {{128 + 35, 128 + 35, kRed}, {178, 128, kBlack}, {128, 178, kBlack}}},
        {"hidden arm",
         1.0f,
         [](SkeletonAnimation* s) {
             s->setAnimation(0, "hide", false);
             // Past the key at 0.5 that takes the picture away; the body on its own slot must
             // stay.
             s->update(0.75f);
         },
         {{178, 128, kBlack}, {128, 128, Color4B(0, 0, 128, 255)}}},
        {"back to the setup pose", 1.0f,
         [](SkeletonAnimation* s) {
             s->setAnimation(0, "raise", false);
             s->update(1.0f);
             s->setToSetupPose();
         },
         kSetupPose},
        {"centred by its anchor and half faded",
         1.0f,
         [](SkeletonAnimation* s) {
             s->setAnchorPoint(Vec2(0.5f, 0.5f));
             // The middle of the 256x256 box on (128, 128) puts its corner back at (0, 0), so the
             // probes keep their setup-pose places.
             s->setPosition(128, 128);
             s->setOpacity(128);
         },
         {{178, 128, Color4B(128, 0, 0, 255)}, {66, 188, Color4B(128, 128, 0, 255)}}},
        {"half scale",
         0.5f,
         [](SkeletonAnimation*) {},
         {{64 + 25, 64, kRed}, {64 + 25 + 9, 64, kBlack}, {178, 128, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> root = Node::create();
        // At scale 0.5 the arm's centre is at 64 + 25 = 89 and its picture is 16 wide, ending at
        // 97, so the probe at 98 sees background.
        SkeletonAnimation* skeleton = SkeletonAnimation::createWithFile("figure.json", "parts.atlas", c.scale);
        ASSERT_NE(skeleton, nullptr);
        c.setUp(skeleton);
        root->addChild(skeleton);
        drawFrame(root);
        std::string file = std::string("skeleton-") + c.name + ".png";
        std::replace(file.begin(), file.end(), ' ', '-');
        saveFrame(file);
        for (const Probe& p : c.probes) {
            EXPECT_TRUE(colorNear(pixel(p.x, p.y), p.expected))
                << "at (" << p.x << ", " << p.y << "): " << pixel(p.x, p.y) << ", expected " << p.expected;
        }
    }
}

TEST_F(SkeletonDrawTest, OneSkeletonIsOneDrawCall) {
    RefPtr<Node> root = Node::create();
    root->addChild(SkeletonAnimation::createWithFile("figure.json", "parts.atlas"));
    drawFrame(root);
    // All four slots take their regions from one texture, and the body's transparency must not
    // split the batch.
    EXPECT_EQ(renderer()->getDrawnBatches(), 1u);
}

} // namespace
} // namespace engine::testing
