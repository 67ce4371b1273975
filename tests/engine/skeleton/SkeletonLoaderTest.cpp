/*
 * Feeds JSON text and files to the skeleton reader and checks both what it builds and what it
 * refuses. Set-up writes the figure and its sheet to disk and loads the sheet's regions, which the
 * in-memory tests pass to the reader with their text. Refusals come back as null, with a reason
 * where the caller asks for one. The later tests go through the file names instead, where a
 * refusal is also logged. Damaged text that is still accepted is played as well, so faults that
 * would only show in use are reached.
 */
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/engine/skeleton/SkeletonFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::testing {
namespace {

// Reads without a GL context: textures wait for one.
class SkeletonLoaderTest : public EngineFixture {
protected:
    // The files must be written before the sheet is loaded, since it is read from disk. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        EngineFixture::SetUp();
        writeFigure();
        ASSERT_TRUE(loadSpriteSheet("parts.atlas", regions_));
    }
    // The regions hold the sheet's texture, so they are let go before the texture cache and the
    // base fixture are taken down.
    void TearDown() override {
        regions_.clear();
        TextureCache::destroyInstance();
        EngineFixture::TearDown();
    }

    // Null means the text was refused. The error pointer may be left null by tests that only ask
    // whether the text is accepted.
    std::shared_ptr<const SkeletonData> read(const std::string& json, std::string* error = nullptr,
                                             float scale = 1.0f) {
        return readSkeletonData(json, regions_, scale, error);
    }

    // Regions by name, as attachments look them up; an attachment that names no region uses its
    // own name, as "red" does.
    SpriteFrameMap regions_;
};

TEST_F(SkeletonLoaderTest, ReadsTheFigureAtAScale) {
    std::string error;
    auto data = read(kFigure, &error, 0.5f);
    ASSERT_TRUE(data) << error;
    // The 256x256 box at scale 0.5.
    EXPECT_EQ(data->bounds, Rect(0, 0, 128, 128));
    ASSERT_EQ(data->bones.size(), 2u);
    // A parent is an index into the bones, and the root is bone 0.
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(data->bones[0].x, 64.0f);
    EXPECT_FLOAT_EQ(data->bones[1].length, 30.0f);
    // Positions and lengths take the load scale, but a bone's own scale factor does not, or the
    // shrinking would count twice.
    EXPECT_FLOAT_EQ(data->bones[1].scaleX, 1.0f);
    ASSERT_EQ(data->slots.size(), 4u);
    // "ffffff80" is read as red, green, blue, alpha: hexadecimal 80 is 128. The arm's slot names
    // no colour and gets opaque white.
    EXPECT_EQ(data->slots[0].color, Color4B(255, 255, 255, 128));
    EXPECT_EQ(data->slots[1].color, Color4B(255, 255, 255, 255));
    // An index into the slot's own attachments, not a name.
    EXPECT_EQ(data->slots[1].setupAttachment, 0);
    const SkeletonRegionAttachment& arm = data->slots[1].attachments[0];
    EXPECT_FLOAT_EQ(arm.x, 25.0f);
    EXPECT_FLOAT_EQ(arm.width, 16.0f); // the region's 32, scaled
    // The file's width of 40 wins over the region's 16, and is then halved.
    EXPECT_FLOAT_EQ(data->slots[0].attachments[0].width, 20.0f);
    EXPECT_FLOAT_EQ(data->slots[3].attachments[0].height, 16.0f); // the untrimmed 32
    EXPECT_EQ(data->texture.get(), regions_.at("red")->getTexture());

    const SkeletonClip* hide = data->findClip("hide");
    ASSERT_NE(hide, nullptr);
    // Time is not scaled: the clip still lasts its full second.
    EXPECT_FLOAT_EQ(hide->duration, 1.0f);
    ASSERT_EQ(hide->slotTimelines.size(), 1u);
    // A null name in the file becomes -1, which stands for no picture.
    EXPECT_EQ(hide->slotTimelines[0].keys[1].attachment, -1);
    EXPECT_EQ(data->findClip("absent"), nullptr);
}

TEST_F(SkeletonLoaderTest, ADurationDefaultsToTheLastKeyAndCurvesAreRead) {
    // The clip "a" gives no duration, and its keys leave out times, values and curves to bring out
    // the defaults. The "red" attachment is an empty object, so its region comes from its name.
    auto data = read(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
      "attachments": {"s": {"red": {}}},
      "animations": {"a": {"bones": {"root": {
         "translate": [{"x": 1}, {"time": 0.25, "x": 2, "curve": "stepped"}, {"time": 0.75, "y": 3, "curve": "linear"}],
         "scale": [{"time": 0.5}]}},
         "slots": {"s": {"attachment": [{"time": 1.5, "name": "red"}]}}},
       "empty": {}}})");
    ASSERT_TRUE(data);
    const SkeletonClip& a = *data->findClip("a");
    // The latest key of all timelines counts, slots included: translate ends at 0.75, scale at 0.5
    // and the attachment at 1.5.
    EXPECT_FLOAT_EQ(a.duration, 1.5f);
    // Timelines come in name order: scale, translate.
    ASSERT_EQ(a.boneTimelines.size(), 2u);
    const SkeletonBoneTimeline& translate = a.boneTimelines[1];
    EXPECT_EQ(translate.property, SkeletonBoneTimeline::Property::TRANSLATE);
    ASSERT_EQ(translate.keys.size(), 3u);
    // A curve belongs to the stretch that follows its key, so this one holds from 0.25 until 0.75.
    EXPECT_EQ(translate.keys[1].curve, SkeletonCurve::STEPPED);
    EXPECT_EQ(translate.keys[2].curve, SkeletonCurve::LINEAR);
    // The last key gives only y. Its x falls back to 0 and does not carry on the 2 of the key
    // before.
    EXPECT_FLOAT_EQ(translate.keys[2].a, 0.0f);
    EXPECT_FLOAT_EQ(translate.keys[2].b, 3.0f);
    EXPECT_FLOAT_EQ(a.boneTimelines[0].keys[0].a, 1.0f); // a scale key defaults to 1
    // The slot has an attachment to show but names none for the setup pose, so it starts empty.
    EXPECT_EQ(data->slots[0].setupAttachment, -1);
    EXPECT_FLOAT_EQ(data->findClip("empty")->duration, 0.0f);
}

// Each fault is refused with its reason; nothing crashes.
TEST_F(SkeletonLoaderTest, RefusesBadDocuments) {
    // The smallest bone list that is accepted. Cases built on it have their fault in the part
    // added after it.
    const std::string bone = R"("bones": [{"name": "root"}])";
    // Each pair is a document and a piece of the message it must give, not the whole text. The
    // number 1e300 is valid JSON and fits a double but not a float, so it has to be caught as not
    // finite.
    const std::pair<std::string, std::string> cases[] = {
        {"", "not JSON"},
        {"{\"bones\": [{\"name\": \"root\"}]", "not JSON"},
        {"[]", "not an object"},
        {"{}", "\"bones\" is missing"},
        {R"({"bones": {}})", "wrong type"},
        {R"({"bones": []})", "\"bones\" is empty"},
        {R"({"bones": [7]})", "bone 0 is not an object"},
        {R"({"bones": [{"name": ""}]})", "non-empty text"},
        {R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})", "named twice"},
        {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "only the first bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "not an earlier bone"},
        {R"({"bones": [{"name": "a", "x": "12"}]})", "is not a number"},
        {R"({"bones": [{"name": "a", "x": 1e300}]})", "not a finite number"},
        {R"({"skeleton": {"width": -1}, )" + bone + "}", "negative size"},
        {R"({"skeleton": 3, )" + bone + "}", "wrong type"},
        {"{" + bone + R"(, "slots": [{"name": "s", "bone": "nobody"}]})", "no bone \"nobody\""},
        {"{" + bone + R"(, "slots": [{"name": "s", "bone": "root", "color": "fff"}]})", "rrggbb"},
        {"{" + bone + R"(, "slots": [{"name": "s", "bone": "root", "color": "ffzzffff"}]})", "hexadecimal"},
        {"{" + bone + R"(, "slots": [{"name": "s", "bone": "root", "attachment": "red"}]})", "no attachment \"red\""},
        {"{" + bone + R"(, "attachments": {"s": {}}})", "no slot \"s\""},
        {"{" + bone +
             R"(, "slots": [{"name": "s", "bone": "root"}], "attachments": {"s": {"x": {"region": "absent"}}}})",
         "no region \"absent\""},
        {"{" + bone + R"(, "slots": [{"name": "s", "bone": "root"}], "attachments": {"s": {"red": []}}})",
         "is not an object"},
        {"{" + bone + R"(, "animations": {"a": {"bones": {"nobody": {}}}}})", "no bone \"nobody\""},
        {"{" + bone + R"(, "animations": {"a": {"bones": {"root": {"shear": []}}}}})", "unsupported timeline"},
        {"{" + bone + R"(, "animations": {"a": {"bones": {"root": {"rotate": {}}}}}})", "is not a list"},
        {"{" + bone + R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "out of time order"},
        {"{" + bone + R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"time": -1}]}}}}})", "negative time"},
        {"{" + bone + R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"curve": [0.2, 0, 0.8, 1]}]}}}}})",
         "wrong type"},
        {"{" + bone + R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"curve": "bezier"}]}}}}})",
         "unsupported curve"},
        {"{" + bone + R"(, "animations": {"a": {"slots": {"s": {}}}}})", "no slot \"s\""},
        {"{" + bone +
             R"(, "slots": [{"name": "s", "bone": "root"}], "animations": {"a": {"slots": {"s": {"color": []}}}}})",
         "unsupported slot timeline"},
        {"{" + bone +
             R"(, "slots": [{"name": "s", "bone": "root"}], "animations": {"a": {"slots": {"s": {"attachment": [{"name": "red"}]}}}}})",
         "no attachment \"red\""},
        {"{" + bone + R"(, "animations": {"a": {"duration": -2}}})", "negative duration"},
        {"{" + bone + R"(, "animations": {"a": 1}})", "is not an object"},
    };
    for (const auto& [json, reason] : cases) {
        SCOPED_TRACE(json);
        std::string error;
        EXPECT_FALSE(read(json, &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::string error;
    // The document is good here and only the scale is bad. NaN needs a case of its own because
    // every ordered comparison with it is false, so a plain test for zero or less would let it
    // pass.
    EXPECT_FALSE(read(kFigure, &error, 0.0f));
    EXPECT_FALSE(read(kFigure, &error, NAN));
    EXPECT_NE(error.find("scale"), std::string::npos);
}

// Every truncation of a good file is refused, and no damaged byte crashes
// the reader or the playing of whatever it accepts.
TEST_F(SkeletonLoaderTest, TruncatedAndDamagedFilesNeverCrash) {
    const std::string figure = kFigure;
    for (std::size_t length = 0; length + 1 < figure.size(); ++length) {
        // Ends the loop once the part cut away holds nothing but spaces, line breaks and closing
        // braces.
        if (figure.find_first_not_of(" \n}", length) == std::string::npos) break;
        EXPECT_FALSE(read(figure.substr(0, length))) << "length " << length;
    }
    for (std::size_t at = 0; at < figure.size(); ++at) {
        // Quotes and brackets upset the structure, while a digit, a sign or a letter can also
        // change a number or a name and leave valid JSON.
        for (char damage : {'"', '{', ']', '9', '-', 'x'}) {
            // A fresh copy each time, so there is one damaged character per text and damage does
            // not pile up.
            std::string damaged = figure;
            damaged[at] = damage;
            auto data = read(damaged);
            // Being accepted is no failure: a changed letter in a name or a changed digit can
            // still make a valid figure. Such data goes on to be played.
            if (!data) continue;
            RefPtr<SkeletonAnimation> skeleton = SkeletonAnimation::createWithData(data);
            // Clip names come from the data because the damage may have changed them. Each clip
            // replaces the one before on track 0, so the last is the one the update moves.
            for (const SkeletonClip& clip : data->clips) skeleton->setAnimation(0, clip.name, true);
            skeleton->update(0.3f);
        }
    }
}

// As the comics are packaged: a folder with a space, the sheet naming its
// picture beside itself.
TEST_F(SkeletonLoaderTest, LoadsFromAFolderWithASpaceInItsName) {
    std::filesystem::create_directory("scenes 1");
    // The picture is copied too, because the sheet gives only its file name and no folder.
    for (const char* file : {"figure.json", "parts.atlas", "parts.png"}) {
        std::filesystem::copy_file(file, std::string("scenes 1/") + file);
    }
    SkeletonAnimation* comic = SkeletonAnimation::createWithFile("scenes 1/figure.json", "scenes 1/parts.atlas");
    ASSERT_NE(comic, nullptr);
    // The size of the node is the skeleton's box from the file.
    EXPECT_EQ(comic->getContentSize(), Size(256, 256));
    EXPECT_NE(comic->setAnimation(0, "raise", false), nullptr);
}

// A file or sheet that cannot be used gives null and one "ERROR:" line.
TEST_F(SkeletonLoaderTest, FilesThatCannotBeUsedGiveNullWithALogLine) {
    // The first 200 characters stop in the middle of the document, so it is not valid JSON.
    std::ofstream("truncated.json") << std::string(kFigure).substr(0, 200);
    std::ofstream("no-texture.atlas")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict/><key>metadata</key>"
           "<dict><key>format</key><integer>2</integer><key>textureFileName</key><string>absent.png</string>"
           "</dict></dict></plist>";
    // Skeleton file first, then sheet. One side of each pair is usable, so the refusal has to come
    // from the other; "parts.png" is a real file that holds no JSON.
    const std::pair<const char*, const char*> cases[] = {
        {"absent.json", "parts.atlas"},    {"figure.json", "absent.atlas"}, {"figure.json", "no-texture.atlas"},
        {"figure.json", "figure.json"}, // not a sheet: no regions for the attachments
        {"truncated.json", "parts.atlas"}, {"parts.png", "parts.atlas"},
    };
    for (const auto& [skeletonFile, atlasFile] : cases) {
        SCOPED_TRACE(std::string(skeletonFile) + " with " + atlasFile);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SkeletonAnimation::createWithFile(skeletonFile, atlasFile), nullptr);
        // Reading the text also ends the capture, so it is done on each pass before the next one
        // starts a new capture.
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("ERROR: skeleton"), std::string::npos) << logged;
    }
    // Missing data is refused in the same way, with null.
    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
    // The skeleton's regions stay its own.
    ASSERT_NE(SkeletonAnimation::createWithFile("figure.json", "parts.atlas"), nullptr);
    // Loading a skeleton adds none of its sheet's regions to the shared frame cache, so a name
    // such as "red" cannot clash there with another sheet's.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
}

} // namespace
} // namespace engine::testing
