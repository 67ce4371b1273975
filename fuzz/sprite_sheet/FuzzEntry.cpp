// Sprite sheet property lists of every format, on a small headless texture:
// each frame the cache keeps under a sheet's frame name has a size. The
// frames of one input go with it: the cache is emptied and its pool drained.

#include "fuzz/FuzzCheck.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/data/PropertyList.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

engine::Texture2D* sheetTexture() {
    static engine::RefPtr<engine::Texture2D> texture = [] {
        const std::vector<uint8_t> pixels(64 * 64 * 4, 255);
        engine::RefPtr<engine::Image> image(new engine::Image());
        image->release();
        FUZZ_CHECK(image->initWithRawData(pixels.data(), 64, 64, true));
        engine::RefPtr<engine::Texture2D> made(new engine::Texture2D());
        made->release();
        FUZZ_CHECK(made->initWithImage(image.get()));
        return made;
    }();
    return texture.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    engine::AutoreleasePool pool;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFileContent(content, sheetTexture());
    engine::ValueMap sheet;
    engine::plist::parse(content, sheet);
    const auto frames = sheet.find("frames");
    if (frames != sheet.end()) {
        for (const auto& [name, entry] : frames->second.asValueMap()) {
            if (cache->getSpriteFrameCount() == 0) break;
            const engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
            if (!frame) continue;
            FUZZ_CHECK(frame->getRect().size.width > 0.0f && frame->getRect().size.height > 0.0f);
            FUZZ_CHECK(frame->getOriginalSize().width > 0.0f && frame->getOriginalSize().height > 0.0f);
        }
    }
    cache->removeSpriteFrames();
    FUZZ_CHECK(cache->getSpriteFrameCount() == 0);
    return 0;
}
