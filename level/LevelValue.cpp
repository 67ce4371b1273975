/*
 * Builds the boxes and puts each in the autorelease pool, so whoever keeps one must retain it.
 */
#include "level/LevelValue.h"

LevelValue* LevelValue::create(const engine::Vec2& point) {
    auto* value = new LevelValue(point, engine::Color4F(0, 0, 0, 0));
    value->autorelease();
    return value;
}

LevelValue* LevelValue::create(const engine::Color4F& color) {
    auto* value = new LevelValue(engine::Vec2(), color);
    value->autorelease();
    return value;
}
