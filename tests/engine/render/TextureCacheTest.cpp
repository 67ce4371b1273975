/*
 * Tests a cache that turns image files into textures by path, either at once, through a callback,
 * or from images decoded ahead on worker threads. Callbacks run from the engine thread's task
 * queue, which the tests step by hand, one call for a frame. An image decoded ahead waits until a
 * load takes it, uploadPrefetched makes it a texture or removeUnusedTextures drops it. Later tests
 * check the GL parameters a texture keeps and how GL errors are reported.
 */
#include "engine/render/GLError.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/time/TaskQueue.h"

#include "tests/engine/render/GLTestFixture.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace engine::testing {
namespace {

// Gives each test three files: a 4 x 2 image, a 2 x 2 one and one that does not decode. The
// differing widths let a test tell which image it got.
class TextureCacheTest : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        // A skip in the base class returns only from the base's SetUp, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        // Tasks left over from an earlier test would otherwise run in this test's first frame.
        TaskQueue::engineThread().clear();
        writeSolidPng("normal.png", 4, 2, Color4B(10, 20, 30, 255));
        writeSolidPng("other.png", 2, 2, Color4B(1, 1, 1, 255));
        // The first four bytes are those of a real PNG and the rest is not, so the file has to
        // fail in spite of its plausible start.
        std::ofstream("corrupt.png", std::ios::binary) << "\x89PNG but not really";
    }

    static void runEngineFrame() { TaskQueue::engineThread().runPending(); }

    // Looked up on every call instead of stored, because a test may destroy the instance.
    TextureCache* cache() const { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, SynchronousLoadsAreCachedByPath) {
    Texture2D* texture = cache()->addImage("normal.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_EQ(cache()->addImage("normal.png"), texture);
    EXPECT_EQ(cache()->getTextureForKey("normal.png"), texture);
    EXPECT_EQ(cache()->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache()->addImage("corrupt.png"), nullptr);
    // Neither failed load left an entry behind, so only normal.png counts.
    EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemovalKeepsTexturesThatAreStillHeld) {
    RefPtr<Texture2D> held = cache()->addImage("normal.png");
    cache()->addImage("other.png");
    // New textures are also held by the frame's pool until it drains.
    AutoreleasePool::current().drain();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureForKey("other.png"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("normal.png"), held.get());
    // Unlike removeUnusedTextures, this drops a texture that is still in use. The cache gives up
    // its reference and the one in held remains, hence the count of 1 below.
    cache()->removeTexture(held);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

TEST_F(TextureCacheTest, RemovalDropsImagesDecodedAheadThatNoLoadTook) {
    cache()->prefetchImage("normal.png");
    cache()->prefetchImage("other.png");
    // The load takes over the image decoded ahead, so only normal.png is still waiting when the
    // removal comes.
    EXPECT_NE(cache()->addImage("other.png"), nullptr);
    EXPECT_TRUE(cache()->hasPrefetched("normal.png"));
    EXPECT_FALSE(cache()->hasPrefetched("other.png"));
    cache()->removeUnusedTextures();
    EXPECT_FALSE(cache()->hasPrefetched("normal.png"));
    // other.png outlives the removal because the frame's pool, not drained here, still holds its
    // new texture.
    EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, ReadyDecodesAheadUploadAFewAtATimeAndTheirLoadsFindThem) {
    cache()->prefetchImage("normal.png");
    cache()->prefetchImage("other.png");
    // The workers finish in their own time, so this polls, sleeping a millisecond a round, and
    // gives up after 1000 rounds. The checks after the loop then fail instead of the test hanging.
    for (int i = 0; i < 1000 && cache()->getTextureCount() < 2; ++i) {
        const std::size_t before = cache()->getTextureCount();
        cache()->uploadPrefetched(1);
        // The argument limits how many textures one call may create, however many decodes are
        // ready.
        EXPECT_LE(cache()->getTextureCount(), before + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Texture2D* normal = cache()->getTextureForKey("normal.png");
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getPixelsWide(), 4);
    EXPECT_FALSE(cache()->hasPrefetched("normal.png"));
    EXPECT_FALSE(cache()->hasPrefetched("other.png"));
    EXPECT_EQ(cache()->addImage("normal.png"), normal);
}

// However far ahead the workers could get, at most kMostDecodedAhead images
// decoded ahead wait at once, and they upload in request order; a failed
// decode holds no room, a load never waits for room, and dropping the
// decodes ahead frees theirs.
TEST_F(TextureCacheTest, DecodesAheadWaitWithinTheirRoomAndUploadInRequestOrder) {
    constexpr std::size_t room = TextureCache::kMostDecodedAhead;
    std::vector<std::string> paths;
    // The first two thirds of the files overfill the room. The last third is kept for refilling it
    // after the drop, with paths not asked for before.
    for (std::size_t i = 0; i < 3 * room; ++i) {
        paths.push_back("ahead" + std::to_string(i) + ".png");
        writeSolidPng(paths.back(), 2, 2, Color4B(static_cast<uint8_t>(i), 0, 0, 255));
    }
    // Asked for first, so that a failed decode which kept its place would leave one image too few
    // in the count below.
    cache()->prefetchImage("corrupt.png");
    // Twice what fits: if the room were 4, 8 would be asked for, 4 decoded and 4 left waiting
    // their turn.
    for (std::size_t i = 0; i < 2 * room; ++i) cache()->prefetchImage(paths[i]);
    cache()->waitForDecodes();
    EXPECT_EQ(cache()->getDecodedAheadCount(), room);

    // Uploading one image frees one place. The workers fill it with the next request, so the count
    // is back at room after the wait.
    cache()->uploadPrefetched(1);
    EXPECT_NE(cache()->getTextureForKey(paths[0]), nullptr);
    EXPECT_EQ(cache()->getTextureForKey(paths[1]), nullptr);
    cache()->waitForDecodes();
    EXPECT_EQ(cache()->getDecodedAheadCount(), room);
    // The failed decode takes no room but is still remembered under its path.
    EXPECT_TRUE(cache()->hasPrefetched("corrupt.png"));

    // The last one, not yet begun, is wanted now.
    EXPECT_NE(cache()->addImage(paths[2 * room - 1]), nullptr);

    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getDecodedAheadCount(), 0u);
    // If the dropped images still held places, these requests could not bring the count up to room
    // again.
    for (std::size_t i = 2 * room; i < 3 * room; ++i) cache()->prefetchImage(paths[i]);
    cache()->waitForDecodes();
    EXPECT_EQ(cache()->getDecodedAheadCount(), room);
}

TEST_F(TextureCacheTest, AsyncCompletesExactlyOnceOnTheEngineThread) {
    // Loaded beforehand, so that the first case finds its texture in the cache.
    cache()->addImage("other.png");
    struct Case {
        const char* name;
        const char* path;
        bool loads;
    };
    const Case cases[] = {
        {"cached", "other.png", true},
        {"missing", "missing.png", false},
        {"corrupt", "corrupt.png", false},
        {"normal", "normal.png", true},
    };
    const auto engineThread = std::this_thread::get_id();
    std::vector<int> calls(std::size(cases), 0);
    std::vector<Texture2D*> results(std::size(cases), nullptr);
    std::vector<bool> onEngineThread(std::size(cases), false);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The index is captured by value because the loop has moved on by the time the callback
        // runs. The vectors are captured by reference and have their full size already, so each
        // callback writes to its own slot.
        cache()->addImageAsync(cases[i].path, [&, i](Texture2D* texture) {
            ++calls[i];
            results[i] = texture;
            onEngineThread[i] = std::this_thread::get_id() == engineThread;
        });
    }
    // Nothing completes inside the request, not even the cached one.
    EXPECT_EQ(calls, std::vector<int>(std::size(cases), 0));
    // The cached image and the two that will fail count as pending like the others.
    EXPECT_EQ(cache()->getPendingAsyncCount(), std::size(cases));
    runEngineFrame();
    // A second frame would show up a callback that runs twice.
    runEngineFrame();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(calls[i], 1);
        EXPECT_TRUE(onEngineThread[i]);
        EXPECT_EQ(results[i] != nullptr, cases[i].loads);
        if (cases[i].loads) {
            EXPECT_EQ(results[i], cache()->getTextureForKey(cases[i].path));
        }
    }
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
}

// A load asked for ahead decodes on the workers; the load itself then takes
// the pixels and completes as any other, once, in the next frame.
TEST_F(TextureCacheTest, PrefetchedImagesLoadAsOthersDo) {
    struct Case {
        const char* name;
        const char* path;
        bool asynchronous;
        bool loads;
    };
    const Case cases[] = {
        {"asynchronous", "normal.png", true, true},
        {"synchronous", "other.png", false, true},
        {"corrupt", "corrupt.png", true, false},
        {"missing", "missing.png", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache()->prefetchImage(c.path);
        // Asked twice: one decode, one load.
        cache()->prefetchImage(c.path);
        // Asking ahead creates no texture by itself, and below it does not count as a pending load
        // either.
        EXPECT_EQ(cache()->getTextureForKey(c.path), nullptr);
        EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
        Texture2D* loaded = nullptr;
        int calls = 0;
        if (c.asynchronous) {
            cache()->addImageAsync(c.path, [&](Texture2D* texture) {
                ++calls;
                loaded = texture;
            });
            EXPECT_EQ(calls, 0);
            runEngineFrame();
            EXPECT_EQ(calls, 1);
        } else {
            loaded = cache()->addImage(c.path);
        }
        EXPECT_EQ(loaded != nullptr, c.loads);
        // Holds for the failures too: the load gave null, and the cache has nothing under that
        // path.
        EXPECT_EQ(cache()->getTextureForKey(c.path), loaded);
        if (loaded) {
            // The asynchronous case that loads is normal.png, 4 wide, and the synchronous one is
            // other.png, 2 wide.
            EXPECT_EQ(loaded->getPixelsWide(), c.asynchronous ? 4 : 2);
        }
    }
    EXPECT_EQ(cache()->getTextureCount(), 2u);
}

TEST_F(TextureCacheTest, CompletionMayStartAnotherLoad) {
    std::vector<std::string> completed;
    cache()->addImageAsync("normal.png", [&](Texture2D* first) {
        completed.push_back(first ? "normal" : "null");
        // first is a parameter of the outer callback and gone when this one runs, so it is
        // captured by value. completed belongs to the test and outlives them all.
        cache()->addImageAsync("normal.png", [&, first](Texture2D* again) {
            completed.push_back(again == first ? "same again" : "different");
            cache()->addImageAsync("missing.png", [&](Texture2D* none) { completed.push_back(none ? "?" : "none"); });
        });
    });
    runEngineFrame();
    // The second request is for a texture already cached, yet it does not complete within the
    // frame that made it.
    EXPECT_EQ(completed, std::vector<std::string>{"normal"});
    runEngineFrame();
    runEngineFrame();
    runEngineFrame();
    EXPECT_EQ(completed, (std::vector<std::string>{"normal", "same again", "none"}));
}

TEST_F(TextureCacheTest, DestroyingTheCacheWithLoadsInFlightIsSafe) {
    int calls = 0;
    cache()->addImageAsync("normal.png", [&](Texture2D*) { ++calls; });
    TextureCache::destroyInstance();
    // The queue outlives the cache, so running it must neither reach the destroyed cache nor call
    // back.
    runEngineFrame();
    EXPECT_EQ(calls, 0);
}

TEST_F(TextureCacheTest, TexParametersAndContentScale) {
    Texture2D* texture = cache()->addImage("normal.png");
    texture->setAliasTexParameters();
    texture->setAntiAliasTexParameters();
    // The factor is shared by all textures. At 2, the 4 x 2 pixels count as a content size of 2 x
    // 1, while the size in pixels stays the same. It goes back to 1 at the end so that later tests
    // see unscaled sizes.
    Texture2D::setContentScaleFactor(2.0f);
    EXPECT_EQ(texture->getContentSize(), Size(2, 1));
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(4, 2));
    Texture2D::setContentScaleFactor(1.0f);
}


// GL answers for the texture that is bound, so this one is bound first, through the state cache so
// that its record matches GL. The texture stays bound afterwards.
GLint boundTextureParameter(Texture2D* texture, GLenum parameter) {
    GLStateCache::bindTexture2D(texture->getName());
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

TEST_F(TextureCacheTest, WrapAndFilterParametersReachGlAndSurviveAReupload) {
    Texture2D* texture = cache()->addImage("normal.png");
    ASSERT_NE(texture, nullptr);
    // GL's own defaults are GL_REPEAT and a mipmap filter, so these values show that the texture
    // sets its parameters itself.
    EXPECT_EQ(boundTextureParameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(boundTextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);

    texture->setTexParameters(GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT);
    EXPECT_EQ(boundTextureParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(boundTextureParameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(boundTextureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(texture->getTexParameters().wrapT, uint32_t(GL_REPEAT));

    // A new upload of the pixels (as after a lost context) keeps them.
    RefPtr<Image> image = new Image();
    image->release();
    ASSERT_TRUE(image->initWithImageFile("other.png"));
    // Puts a different image into the same texture object, so the parameters read next are those
    // set before the upload.
    ASSERT_TRUE(texture->initWithImage(image.get()));
    EXPECT_EQ(boundTextureParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(boundTextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

TEST_F(TextureCacheTest, APendingGlErrorIsLoggedOnceWithItsPlace) {
    // Starts from a clean error state, since an error left by earlier calls would be taken for the
    // one raised below.
    EXPECT_FALSE(ENGINE_CHECK_GL_ERROR());
    EXPECT_EQ(takeGLErrorMessage("a.cpp", "f", 1), "");
    glEnable(0xFFFF); // not a capability: GL_INVALID_ENUM
    EXPECT_EQ(takeGLErrorMessage("DrawFile.cpp", "onDraw", 7), "OpenGL error 0x0500 in DrawFile.cpp onDraw 7\n");
    // Taking the message cleared GL's error flag, so the logging check needs an error of its own.
    glEnable(0xFFFF);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(logPendingGLError("DrawFile.cpp", "onDraw", 42));
    EXPECT_FALSE(ENGINE_CHECK_GL_ERROR());
    // The message ends with a newline of its own and logging adds another, hence the two.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "OpenGL error 0x0500 in DrawFile.cpp onDraw 42\n\n");
}

} // namespace
} // namespace engine::testing
