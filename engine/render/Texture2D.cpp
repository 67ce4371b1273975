/*
 * Wraps one GL texture name together with the context generation it was created in, which tells a
 * live name from one lost with its context. Both init methods end in initWithData, which only
 * records the sizes while the generation is 0 and otherwise uploads. Filter and wrap settings are
 * kept apart from the GL object, so each successful upload can apply them anew.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContextGeneration.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"

namespace engine {

namespace {
float contentScaleFactor = 1.0f;
}

void Texture2D::setContentScaleFactor(float factor) {
    // Rejecting zero and negative factors keeps the division in getContentSize valid. With a
    // factor of 2, a texture 100 pixels wide measures 50 points.
    if (factor > 0.0f) contentScaleFactor = factor;
}

float Texture2D::getContentScaleFactor() { return contentScaleFactor; }

Texture2D* Texture2D::createWithImage(Image* image) { return createWith(&Texture2D::initWithImage, image); }

Texture2D::~Texture2D() { releaseName(); }

// A name from an earlier context is only forgotten, not deleted, since the current context may
// have given the same number to another texture. Zeroing the name makes a repeated call harmless.
void Texture2D::releaseName() {
    if (name_ && generation_ == currentGLContextGeneration()) GLStateCache::deleteTexture(name_);
    name_ = 0;
    generation_ = 0;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getDataLen() == 0) {
        log("Texture2D: no image data to upload");
        return false;
    }
    return initWithData(image->getData(), PixelFormat::RGBA8888, image->getWidth(), image->getHeight(),
                        image->hasPremultipliedAlpha());
}

bool Texture2D::initWithData(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh,
                             bool premultipliedAlpha) {
    if (!data || pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: invalid texture data %dx%d", pixelsWide, pixelsHigh);
        return false;
    }
    premultipliedAlpha_ = premultipliedAlpha;
    if (currentGLContextGeneration() == 0) {
        // Headless: the texture keeps its sizes so the scene graph works; the
        // texture cache uploads it once a context exists.
        releaseName();
        pixelsWide_ = pixelsWide;
        pixelsHigh_ = pixelsHigh;
        format_ = format;
        return true;
    }
    return upload(data, format, pixelsWide, pixelsHigh);
}

bool Texture2D::upload(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh) {
    // The old texture goes first, so after a failed upload the object has name 0 while its sizes
    // and format keep their previous values.
    releaseName();
    glGenTextures(1, &name_);
    generation_ = currentGLContextGeneration();
    GLStateCache::bindTexture2D(name_);
    const GLenum glFormat = format == PixelFormat::A8 ? GL_ALPHA : GL_RGBA;
    // A8 rows are tightly packed: at width 5, an alignment of 4 would make GL step 8 bytes per row
    // and read past the data. RGBA rows are always a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, format == PixelFormat::A8 ? 1 : 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(glFormat), pixelsWide, pixelsHigh, 0, glFormat, GL_UNSIGNED_BYTE, data);
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        log("Texture2D: upload of %dx%d failed (GL error 0x%04X)", pixelsWide, pixelsHigh, error);
        releaseName();
        return false;
    }
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    format_ = format;
    // A new GL texture has a minifying filter that expects mipmaps, and only level 0 is uploaded,
    // so without this call it would be incomplete and sample as black.
    setTexParameters(params_);
    return true;
}

// In a headless run both generations are 0, so this is true although there is no GL texture.
bool Texture2D::isUploadedToCurrentContext() const { return generation_ == currentGLContextGeneration(); }

Size Texture2D::getContentSize() const {
    return Size(float(pixelsWide_) / contentScaleFactor, float(pixelsHigh_) / contentScaleFactor);
}

void Texture2D::setTexParameters(const TexParams& params) {
    params_ = params;
    if (!name_) return;
    GLStateCache::bindTexture2D(name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(params.wrapT));
}

void Texture2D::setTexParameters(uint32_t minFilter, uint32_t magFilter, uint32_t wrapS, uint32_t wrapT) {
    setTexParameters(TexParams{minFilter, magFilter, wrapS, wrapT});
}

// Only the filters change; the wrap modes already set are passed through.
void Texture2D::setAntiAliasTexParameters() {
    setTexParameters(GL_LINEAR, GL_LINEAR, params_.wrapS, params_.wrapT);
}

void Texture2D::setAliasTexParameters() { setTexParameters(GL_NEAREST, GL_NEAREST, params_.wrapS, params_.wrapT); }

} // namespace engine
