// Images as textures are made from them: PNG or JPEG by content. A refused
// image leaves nothing behind; an accepted one fits a texture.

#include "fuzz/FuzzCheck.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/TextureLimits.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();
    if (!image->initWithImageData(data, size)) {
        FUZZ_CHECK(image->getDataLen() == 0 && image->getWidth() == 0);
        return 0;
    }
    const int largest = engine::maxTextureSide();
    FUZZ_CHECK(image->getWidth() > 0 && image->getWidth() <= largest);
    FUZZ_CHECK(image->getHeight() > 0 && image->getHeight() <= largest);
    FUZZ_CHECK(image->getDataLen() == std::size_t(image->getWidth()) * std::size_t(image->getHeight()) * 4);
    return 0;
}
