#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Texture2D;

// Sets the texture coordinates of a quad to show a rect of the texture, in
// points, stored 90 degrees clockwise in the texture when rotated (the rect
// keeps its unrotated size), with the flips applied. A texture without
// pixels leaves the quad as it is.
void setQuadTextureRegion(V3F_C4B_T2F_Quad& quad, const Texture2D& texture, const Rect& rect, bool rotated,
                          bool flippedX = false, bool flippedY = false);

} // namespace engine
