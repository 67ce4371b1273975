#include "level/LevelScene.h"

#include "level/LevelCamera.h"

// The node kinds that answer the scene's input: cameras zoom on pinch and
// scroll, ropes are cut by a stroke. Each kind's search runs over the whole
// tree on every event (nothing is cached between events). Until the rope
// kind joins, a level has none and a stroke finds nothing to cut.

void LevelScene::zoomCameras(const std::function<float()>& delta, const engine::Vec2& center) {
    const engine::Array* cameras = getChildrenOfType<LevelCamera>();
    for (std::size_t i = 0; i < cameras->count(); ++i) {
        auto* camera = static_cast<LevelCamera*>(cameras->objectAtIndex(i));
        if (camera->isActive() && camera->usePinchOrScrollWheelToZoom()) {
            camera->pinchZoomWithScaleDeltaAndCenter(delta(), center);
        }
    }
}

void LevelScene::cutRopesAlongStroke(const engine::Vec2& /*from*/, const engine::Vec2& /*to*/) {}
