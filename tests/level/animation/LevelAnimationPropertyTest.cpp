/*
 * Loads nodes with an animation that is not active, sets its time by hand and reads the pose the
 * key frames give, so no result depends on a running clock. The helpers wrap a property body in a
 * one-second timeline, loadWorld turns the text into a scene, and updateTimeWithValue on the
 * node's first animation applies the values. Other cases look at the loaded property objects
 * themselves: their kind, their subproperties and the messages of refused ones. Key frame values
 * are found by uuid and nodes by name; animatedNode gives both the same text.
 */
#include "level/animation/LevelAnimationPropertyKinds.h"
#include "level/animation/LevelNodeAnimationProtocol.h"
#include "tests/level/animation/AnimationFixture.h"
#include "tests/level/physics/PhysicsLevelFixture.h"

namespace level::testing {
namespace {

using engine::Vec2;

// An idle one-second timeline (10 frames at 10 fps) of one property.
std::string idleAnimation(const std::string& propertyBody) {
    // At 10 frames a second, frame n lies at n / 10 seconds, so frame 10 is the end of the
    // timeline at 1.0. Being inactive, the animation moves only when a test sets its time.
    return animationDict(TimelineKeys("idle", "10", 10, 0, false), {propertyBody});
}

// Two key frames, at frames 0 and 10, of one value for the node.
std::string twoFrames(const std::string& type, const std::string& valuesKey, const std::string& node,
                      const std::string& begin, const std::string& end) {
    // With the frames at 0 and 1 second, the time is also the share of the second value: 0.25 is a
    // quarter of the way from begin to end.
    return property(type, keyFrame(0, valuesKey, entry(node, begin)) + keyFrame(10, valuesKey, entry(node, end)));
}

class LevelAnimationPropertyTest : public AnimationFixture {
protected:
    // Loads the node "box" with one idle animation and poses it at time t.
    LevelNode* posed(const std::string& propertyBody, float time, const std::string& nodeKeys = "") {
        // The node keys give the pose before the animation, which shows whether a property has
        // written anything.
        HookCountingScene* scene = loadWorld(animatedNode("box", idleAnimation(propertyBody), nodeKeys));
        // loadWorld has already reported the failure; the null lets the calling test stop with its
        // own ASSERT.
        if (!scene) return nullptr;
        LevelNode* box = named(scene, "box");
        box->getAnimations().front()->updateTimeWithValue(time);
        return box;
    }
};

struct TurnCase {
    const char* begin;
    const char* end;
    float time;
    // The rotation as the node holds it, not brought back into 0 to 360, so 360 and -90 are proper
    // results.
    float rotation;
};

class LevelRotationBlendTest : public LevelAnimationPropertyTest, public ::testing::WithParamInterface<TurnCase> {};

// The difference is brought into the range from -180 up to but not including 180 before it is
// blended. From 350 to 10 that makes -340 into +20, so halfway is 350 + 10 = 360. From 0 to 180 it
// becomes -180, so halfway is -90.
TEST_P(LevelRotationBlendTest, RotationsTakeTheShortestTurn) {
    const TurnCase& c = GetParam();
    LevelNode* box = posed(twoFrames("LevelRotationProperty", "rotations", "box", c.begin, c.end), c.time);
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->getRotation(), c.rotation);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelRotationBlendTest,
                         ::testing::Values(TurnCase{"350", "10", 0.5f, 360.0f},  // +20 through 0
                                           TurnCase{"350", "10", 0.25f, 355.0f},
                                           TurnCase{"350", "10", 1.0f, 10.0f},  // at the last frame: its own value
                                           TurnCase{"10", "350", 0.5f, 0.0f},   // -20 back through 0
                                           TurnCase{"0", "180", 0.5f, -90.0f},  // a half turn goes back
                                           TurnCase{"0", "90", 0.5f, 45.0f}));

struct OpacityCase {
    const char* begin;
    const char* end;
    float time;
    int opacity;
};

class LevelOpacityBlendTest : public LevelAnimationPropertyTest, public ::testing::WithParamInterface<OpacityCase> {};

// The blended value loses its fraction and is then held between 0 and 255: halfway from 0 to 255
// is 127.5, which gives 127. Without the limit, 300 would wrap to 44 in a byte.
TEST_P(LevelOpacityBlendTest, OpacitiesAreTruncatedAndKeptInRange) {
    const OpacityCase& c = GetParam();
    LevelNode* box = posed(twoFrames("LevelOpacityProperty", "opacities", "box", c.begin, c.end), c.time);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getOpacity(), c.opacity);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelOpacityBlendTest,
                         ::testing::Values(OpacityCase{"255", "255", 0.0f, 255}, OpacityCase{"0", "255", 0.5f, 127},
                                           OpacityCase{"100.9", "100.9", 0.3f, 100},
                                           OpacityCase{"0", "300", 1.0f, 255},  // none wraps past 255
                                           OpacityCase{"-20", "-20", 0.0f, 0}));

struct SelectionCase {
    float time;
    Vec2 position;
};

class LevelKeyFrameSelectionTest : public LevelAnimationPropertyTest,
                                   public ::testing::WithParamInterface<SelectionCase> {};

// Frames 2, 5 and 8 at 10 fps move the box to file points (100, 100),
// (200, 300) and (400, 300): y is turned up and the design height added.
TEST_P(LevelKeyFrameSelectionTest, TheFramesAroundTheTimeAreBlended) {
    // At 0.35 the time is halfway between the frames at 0.2 and 0.5, so the file point is (150,
    // 200) and the node lands at (150, 640 - 200) = (150, 440).
    const SelectionCase& c = GetParam();
    const std::string frames = keyFrame(2, "positions", entry("box", "{100,100}")) +
                               keyFrame(5, "positions", entry("box", "{200,300}")) +
                               keyFrame(8, "positions", entry("box", "{400,300}"));
    // The general position starts the box at (480, 320), a point none of the frames gives, so an
    // untouched box can be told from a moved one.
    LevelNode* box = posed(property("LevelPositionProperty", frames), c.time, entry("generalPosition", "{0.5,0.5}"));
    ASSERT_NE(box, nullptr);
    // Compared with a tolerance, since times such as 0.35 and 0.2 have no exact float value.
    EXPECT_NEAR(box->getPosition().x, c.position.x, 1e-3f) << c.time;
    EXPECT_NEAR(box->getPosition().y, c.position.y, 1e-3f) << c.time;
}

INSTANTIATE_TEST_SUITE_P(Table, LevelKeyFrameSelectionTest,
                         ::testing::Values(SelectionCase{0.1f, Vec2(480, 320)},    // before the first: untouched
                                           SelectionCase{0.2f, Vec2(100, 540)},    // equal to a key frame's time
                                           SelectionCase{0.35f, Vec2(150, 440)},   // halfway
                                           SelectionCase{0.5f, Vec2(200, 340)},    // equal to the middle frame
                                           SelectionCase{0.9f, Vec2(400, 340)}));  // after the last: held

TEST_F(LevelAnimationPropertyTest, ScalesBlendEachAxisAndAFrameWithoutValuesGivesZero) {
    // Each axis is blended on its own: x from 1 to 3 gives 2, y from 2 to 6 gives 4.
    LevelNode* box = posed(twoFrames("LevelScaleProperty", "scales", "box", "{1,2}", "{3,6}"), 0.5f);
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(box->getScaleY(), 4.0f);

    // A key frame that has been reached sets the scale even when it lists no values, and the
    // missing value counts as zero. This differs from a time before the first frame, which leaves
    // the node alone. The load makes a new scene, and box points into that one from here on.
    box = posed(property("LevelScaleProperty", "<dict>" + entry("frameIndex", "0") + "</dict>"), 0.5f);
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(box->getScaleY(), 0.0f);
}

TEST_F(LevelAnimationPropertyTest, PositionsArePlacedByParentAndAMissingEntryGivesTheFramePointZero) {
    const std::string child = animatedNode(
        "child", idleAnimation(twoFrames("LevelPositionProperty", "positions", "child", "{10,20}", "{10,20}")));
    // The frames of the box name only "other", so its own uuid has no entry and the file point (0,
    // 0) is used.
    HookCountingScene* scene = loadWorld(
        animatedNode("box", idleAnimation(twoFrames("LevelPositionProperty", "positions", "other", "{5,5}", "{5,5}")),
                     "", child));
    ASSERT_NE(scene, nullptr);
    LevelNode* box = named(scene, "box");
    box->getAnimations().front()->updateTimeWithValue(0.5f);
    EXPECT_EQ(box->getPosition(), Vec2(0, 640)) << "(0, 0) on the design area";

    LevelNode* nested = named(scene, "child");
    nested->getAnimations().front()->updateTimeWithValue(0.5f);
    // The parent's centre is (50, 25). The file point (10, 20) is added to it with y turned up: 50
    // + 10 = 60 and 25 - 20 = 5.
    EXPECT_EQ(nested->getPosition(), Vec2(60, 5)) << "from the centre of the 100 by 50 parent";
}

TEST_F(LevelAnimationPropertyTest, ACameraTakesItsFramePositionsFromTheSceneCentre) {
    HookCountingScene* scene = loadWorld(nodeDict(
        "LevelCamera", entry("name", "eye") + entry("uuid", "eye") +
                           arrayEntry("animations", idleAnimation(twoFrames("LevelPositionProperty", "positions",
                                                                            "eye", "{100,50}", "{100,50}")))));
    ASSERT_NE(scene, nullptr);
    engine::Node* eye = static_cast<LevelNodeProtocol*>(scene)->getChildNodeWithName("eye");
    // The camera is reached through the animation interface, which is all that is needed to set
    // the time.
    auto* animated = dynamic_cast<LevelNodeAnimationProtocol*>(eye);
    ASSERT_NE(animated, nullptr);
    animated->getAnimations().front()->updateTimeWithValue(0.5f);
    // The file point (100, 50) is (100, -50) with y up: (W/2 - x, -H/2 - y).
    EXPECT_EQ(eye->getPosition(), Vec2(380, -270));
}

TEST_F(LevelAnimationPropertyTest, ChildrenKindsMoveEveryDescendantButThoseWithTheirOwnSubproperty) {
    // root > a, b > c: the children rotations turn a and c; b follows its
    // own subproperty.
    const std::string rotations = entry("a", "10") + entry("b", "20") + entry("c", "30");
    // Keyed by the uuid of the descendant it is for; inside is an ordinary rotation property with
    // key frames of its own.
    const std::string subproperty =
        dictEntry("b", property("LevelRotationProperty", keyFrame(0, "rotations", entry("b", "45"))));
    // c starts at 1, so the 30 expected later can only come from the animation.
    const std::string children =
        animatedNode("a", "") + animatedNode("b", "", "", animatedNode("c", "", entry("rotation", "1")));
    HookCountingScene* scene = loadWorld(animatedNode(
        "root",
        idleAnimation(property("LevelChildrenRotationsProperty", keyFrame(0, "rotations", rotations), subproperty)),
        entry("rotation", "7"), children));
    ASSERT_NE(scene, nullptr);
    LevelAnimation* animation = named(scene, "root")->getAnimations().front().get();
    LevelAnimationProperty* children0 = animation->properties().front().get();
    // Fatal, because the checks that follow make sense only for a children kind.
    ASSERT_TRUE(LevelChildrenRotationsProperty::isLevelChildrenRotationsProperty(children0));
    LevelAnimationProperty* own = children0->subpropertyForUUID("b");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isSubproperty());
    EXPECT_EQ(own->parentProperty(), children0);
    // The subproperty is tied to its node during the load and needs no lookup while it plays.
    EXPECT_EQ(own->subpropertyNode(), named(scene, "b"));
    // The kind comes from the subproperty's own type and is not inherited from its parent.
    EXPECT_FALSE(LevelChildrenRotationsProperty::isLevelChildrenRotationsProperty(own));
    EXPECT_EQ(children0->allSubproperties().size(), 1u);

    // One update of the animation drives both the shared rotations and the subproperty of b.
    animation->updateTimeWithValue(0.5f);
    EXPECT_FLOAT_EQ(named(scene, "root")->getRotation(), 7.0f) << "the node itself is not a descendant";
    EXPECT_FLOAT_EQ(named(scene, "a")->getRotation(), 10.0f);
    // The shared list also has 20 for b, which must not be applied. Its child c is not covered by
    // b's subproperty and still takes its value from the shared list.
    EXPECT_FLOAT_EQ(named(scene, "b")->getRotation(), 45.0f);
    EXPECT_FLOAT_EQ(named(scene, "c")->getRotation(), 30.0f);
    EXPECT_EQ(printed, "");
}

// The removed descendant's body leaves the world with it, although the
// subproperty keeps the node.
TEST_F(LevelAnimationPropertyTest, ADescendantRemovedByTheGameStaysSafeForItsSubproperty) {
    const std::string subproperty = dictEntry(
        "b", property("LevelRotationProperty", keyFrame(0, "rotations", entry("b", "0")) +
                                                   keyFrame(10, "rotations", entry("b", "90"))));
    HookCountingScene* scene = loadWorld(animatedNode(
        "root", idleAnimation(property("LevelChildrenRotationsProperty", keyFrame(0, "rotations", ""), subproperty)),
        "", animatedNode("b", "", physics(entry("type", "2") + entry("shape", "0") + genericFixture()))));
    ASSERT_NE(scene, nullptr);
    // Keeps the scene alive when the pool is drained below; everything after that still uses it.
    const engine::RefPtr<LevelScene> keptScene(scene);
    auto* b = named(scene, "b");
    // Makes sure there was a body to begin with, or the null check after the removal would prove
    // nothing.
    ASSERT_NE(b->getBox2dBody(), nullptr);
    b->removeFromParentAndCleanup(true);
    // Gives up the references waiting in the pool, so that from here on b lives only through its
    // subproperty.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(b->getBox2dBody(), nullptr);
    // b had the only body in the level, so the world has to be empty now.
    EXPECT_EQ(scene->getBox2dWorld()->GetBodyCount(), 0);
    // Halfway between 0 and 90 degrees, written to a node that no longer has a parent.
    named(scene, "root")->getAnimations().front()->updateTimeWithValue(0.5f);
    EXPECT_FLOAT_EQ(b->getRotation(), 45.0f) << "kept by its subproperty, animated apart from the tree";
}

TEST_F(LevelAnimationPropertyTest, TheTypeNamesItsKindExactly) {
    struct Kind {
        const char* type;
        // The static test of the kind, which must accept a property loaded under the type name
        // beside it.
        bool (*test)(const LevelAnimationProperty*);
    };
    // The order matters: each children kind stands right after its plain kind, because the loop
    // below finds the plain one at i - 1. The first entry is a plain kind, so that index never
    // goes below zero.
    const Kind kinds[] = {
        {"LevelPositionProperty", &LevelPositionProperty::isLevelPositionProperty},
        {"LevelChildrenPositionsProperty", &LevelChildrenPositionsProperty::isLevelChildrenPositionsProperty},
        {"LevelRotationProperty", &LevelRotationProperty::isLevelRotationProperty},
        {"LevelChildrenRotationsProperty", &LevelChildrenRotationsProperty::isLevelChildrenRotationsProperty},
        {"LevelScaleProperty", &LevelScaleProperty::isLevelScaleProperty},
        {"LevelChildrenScalesProperty", &LevelChildrenScalesProperty::isLevelChildrenScalesProperty},
        {"LevelOpacityProperty", &LevelOpacityProperty::isLevelOpacityProperty},
        {"LevelChildrenOpacitiesProperty", &LevelChildrenOpacitiesProperty::isLevelChildrenOpacitiesProperty},
        {"LevelSpriteFrameProperty", &LevelSpriteFrameProperty::isLevelSpriteFrameProperty},
        {"LevelRootBoneProperty", &LevelRootBoneProperty::isLevelRootBoneProperty},
    };
    std::vector<std::string> properties;
    for (const Kind& kind : kinds) properties.push_back(property(kind.type, keyFrame(0, "none", "")));
    // A known name in other letter case and a name outside the table; neither may be taken for one
    // of the kinds.
    for (const char* other : {"levelpositionproperty", "LevelCameraActivateProperty"})
        properties.push_back(property(other, keyFrame(0, "none", "")));
    HookCountingScene* scene = loadWorld(animatedNode("box", animationDict(TimelineKeys("all", "10", 10, 0, false), properties)));
    ASSERT_NE(scene, nullptr);
    const auto& loaded = named(scene, "box")->getAnimations().front()->properties();
    // Unknown types keep their place in the list, so index i means the same in kinds and in
    // loaded. This also relies on animationDict giving its properties keys that sort in list
    // order.
    ASSERT_EQ(loaded.size(), properties.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const bool known = i < std::size(kinds);
        if (known) {
            EXPECT_TRUE(kinds[i].test(loaded[i].get())) << kinds[i].type;
        }
        // A property of unknown type is loaded but takes none of its key frames.
        EXPECT_EQ(loaded[i]->keyFrames().size(), known ? 1u : 0u) << i;
        for (const Kind& kind : kinds) {
            // A children kind also answers its plain kind's test.
            const bool plainOfIt = known && std::string(kinds[i].type).find("Children") != std::string::npos &&
                                   &kind == &kinds[i - 1];
            // Every pairing that is not expected to match has to be refused, which for an unknown
            // type means all of them.
            if (!known || (&kind != &kinds[i] && !plainOfIt)) {
                EXPECT_FALSE(kind.test(loaded[i].get())) << i;
            }
        }
    }
    // Null is a permitted argument and belongs to no kind.
    EXPECT_FALSE(LevelPositionProperty::isLevelPositionProperty(nullptr));
}

// Only the children kinds take subproperties. The plain rotation prints one line for a and one for
// b; "nobody" matches no descendant and causes none.
TEST_F(LevelAnimationPropertyTest, SubpropertiesOfAPlainKindAreRefusedWithAMessagePerDescendant) {
    const std::string subproperties = dictEntry("a", property("LevelRotationProperty", "")) +
                                      dictEntry("b", property("LevelRotationProperty", "")) +
                                      dictEntry("nobody", property("LevelRotationProperty", ""));
    HookCountingScene* scene = loadWorld(animatedNode(
        "root", idleAnimation(property("LevelRotationProperty", keyFrame(0, "rotations", ""), subproperties)), "",
        animatedNode("a", "") + animatedNode("b", "")));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(printed, "SUBCLASSERS NEED TO IMPLEMENT newSubpropertyForNode\n"
                       "SUBCLASSERS NEED TO IMPLEMENT newSubpropertyForNode\n");
    // The refused ones are not kept, while the property itself stays in the animation.
    EXPECT_TRUE(named(scene, "root")->getAnimations().front()->properties().front()->allSubproperties().empty());
}

} // namespace
} // namespace level::testing
