#include "level/LevelScene.h"

// The node kinds that answer the scene's input: cameras zoom on pinch and
// scroll, ropes are cut by a stroke. Each kind's search runs over the whole
// tree on every event (nothing is cached between events). Until the camera
// and rope kinds join, a level has neither and these find nothing to do.

void LevelScene::zoomCameras(const std::function<float()>& /*delta*/, const engine::Vec2& /*center*/) {}

void LevelScene::cutRopesAlongStroke(const engine::Vec2& /*from*/, const engine::Vec2& /*to*/) {}
