/*
 * Builds a polygon node from level data. After the generic properties are set,
 * loadShapeFromDictionary makes the draw node, prepares the texture and converts the triangles
 * into parallel lists of corners, texture coordinates and colours, which the draw node receives in
 * one call.
 */
#include "level/LevelShape.h"

#include "level/LevelArray.h"
#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelDrawNode.h"
#include "level/LevelImagePaths.h"
#include "level/LevelScene.h"

#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::Color4F;
using engine::Vec2;

// Channels go from 0-255 to 0-1. Alpha comes from the separate "alpha" key of the same dictionary,
// so 51 there becomes 0.2.
Color4F colorWithAlpha(LevelDictionary* dictionary, const char* colorKey) {
    const engine::Color3B c = dictionary->colorForKey(colorKey);
    return Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, dictionary->floatForKey("alpha") / 255.0f);
}

// Level data counts y downwards, the node upwards: (10, 20) becomes (10, -20).
Vec2 flippedY(const Vec2& p) { return Vec2(p.x, -p.y); }

} // namespace

LevelShape* LevelShape::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelShape>(&LevelShape::initWithDictionary, dictionary, parent);
}

bool LevelShape::isLevelShape(const engine::Node* node) { return dynamic_cast<const LevelShape*>(node) != nullptr; }

bool LevelShape::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!Node::init() || !dictionary || !parent) return false;
    // Generic info comes first because the shape reads the content size, and the shape comes
    // before the body, which uses its corners. The scene is looked up through the parent, as this
    // node is not attached yet.
    loadGenericInfoFromDictionary(dictionary);
    loadShapeFromDictionary(dictionary, LevelScene::levelSceneOf(parent));
    parent->addChild(this);
    loadPlacementBodyChildrenAndAnimations(dictionary, LevelScene::levelSceneOf(parent));
    return true;
}

void LevelShape::loadShapeFromDictionary(LevelDictionary* dictionary, LevelScene* scene) {
    tileTexture_ = dictionary->boolForKey("tileTexture");
    tileScale_ = dictionary->sizeForKey("tileScale");
    const engine::Size size = getContentSize();

    drawNode_ = LevelDrawNode::create();
    addChild(drawNode_);
    // Vertices are relative to the middle of the shape, so a 200 by 100 shape puts its draw node
    // at (100, 50).
    drawNode_->setPosition(Vec2(size.width / 2.0f, size.height / 2.0f));

    engine::Texture2D* texture = nullptr;
    if (dictionary->hasKey("relativeImagePath")) {
        const std::string suffix = scene ? scene->getCurrentDeviceSuffix() : std::string();
        texture = engine::TextureCache::getInstance()->addImage(
            shapeImagePath(dictionary->stringForKey("relativeImagePath"), suffix));
        if (texture) {
            // Both branches repeat the texture beyond coordinate 1; a tiled one keeps its filters,
            // any other gets nearest filtering. The parameters sit on the cached texture, so other
            // nodes drawing with it are affected too.
            if (tileTexture_) {
                const auto& params = texture->getTexParameters();
                texture->setTexParameters(params.minFilter, params.magFilter, GL_REPEAT, GL_REPEAT);
            } else {
                texture->setTexParameters(GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT);
            }
            drawNode_->setTexture(texture);
        }
    }

    const Color4F shapeColor = colorWithAlpha(dictionary, "colorOverlay");
    outlinePoints_.clear();
    if (LevelArray* outline = dictionary->arrayForKey("points")) {
        for (std::size_t i = 0; i < outline->count(); ++i) {
            if (LevelDictionary* point = outline->dictAtIndex(i))
                outlinePoints_.push_back(flippedY(point->pointForKey("point")));
        }
    }

    const engine::Size textureSize = texture ? texture->getContentSizeInPixels() : engine::Size();
    trianglePoints_.clear();
    std::vector<Vec2> texCoords;
    std::vector<Color4F> colors;
    LevelArray* triangles = dictionary->arrayForKey("triangles");
    const std::size_t count = triangles ? triangles->count() : 0;
    // Corners are taken in threes and a leftover is dropped: 7 entries give 2 triangles. Adding to
    // i avoids subtracting from an unsigned count that may be 0.
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            LevelDictionary* vertex = triangles->dictAtIndex(corner);
            // A missing corner still yields a point, so the three lists stay equally long.
            const Vec2 point = vertex ? vertex->pointForKey("point") : Vec2();
            trianglePoints_.push_back(flippedY(point));
            if (!texture) {
                colors.push_back(shapeColor);
                texCoords.emplace_back();
                continue;
            }
            colors.push_back(vertex ? colorWithAlpha(vertex, "color") : Color4F(0, 0, 0, 0));
            if (tileTexture_) {
                // Uses the unflipped point: x 128 on a texture 64 wide with a tile scale of 0.5
                // gives 1, one full repeat.
                texCoords.emplace_back(point.x / textureSize.width * tileScale_.width,
                                       point.y / textureSize.height * tileScale_.height);
            } else {
                texCoords.push_back(vertex ? vertex->pointForKey("uv") : Vec2());
            }
        }
    }
    drawNode_->setShapeTriangles(trianglePoints_, texCoords, colors);
}
