/*
 * Turns a rect in points into texture coordinates from 0 to 1 by scaling it to pixels and dividing
 * by the atlas size. Flips only swap edges, so the quad's positions and colours stay untouched.
 */
#include "engine/sprites/TextureRegion.h"

#include "engine/render/Texture2D.h"

#include <utility>

namespace engine {

void setQuadTextureRegion(V3F_C4B_T2F_Quad& quad, const Texture2D& texture, const Rect& rect, bool rotated,
                          bool flippedX, bool flippedY) {
    // Leaves before the divisions below, which would otherwise be by zero.
    if (texture.getPixelsWide() == 0 || texture.getPixelsHigh() == 0) return;
    const float scale = Texture2D::getContentScaleFactor();
    const float atlasWidth = float(texture.getPixelsWide());
    const float atlasHeight = float(texture.getPixelsHigh());
    const Rect r(rect.origin * scale, rect.size * scale);
    if (rotated) {
        // Stored 90 degrees clockwise: the region is r.height wide and r.width high.
        float left = r.origin.x / atlasWidth, right = (r.origin.x + r.size.height) / atlasWidth;
        float top = r.origin.y / atlasHeight, bottom = (r.origin.y + r.size.width) / atlasHeight;
        // The sprite's width runs down the atlas here, so a horizontal flip swaps top and bottom.
        if (flippedX) std::swap(top, bottom);
        if (flippedY) std::swap(left, right);
        // At scale 1 in a 100 by 200 atlas, a rect at (10,20) of 30 by 40 spans 0.1 to 0.5 across
        // and 0.1 to 0.25 down; the sprite's bottom left corner reads (0.1, 0.1).
        quad.bl.texCoords = {left, top};
        quad.br.texCoords = {left, bottom};
        quad.tl.texCoords = {right, top};
        quad.tr.texCoords = {right, bottom};
    } else {
        float left = r.origin.x / atlasWidth, right = (r.origin.x + r.size.width) / atlasWidth;
        float top = r.origin.y / atlasHeight, bottom = (r.origin.y + r.size.height) / atlasHeight;
        if (flippedX) std::swap(left, right);
        if (flippedY) std::swap(top, bottom);
        quad.bl.texCoords = {left, bottom};
        quad.br.texCoords = {right, bottom};
        quad.tl.texCoords = {left, top};
        quad.tr.texCoords = {right, top};
    }
}

} // namespace engine
