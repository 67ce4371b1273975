#include "level/LevelScene.h"

#include "level/LevelCamera.h"
#include "level/physics/LevelRopeJointNode.h"

// The node kinds that answer the scene's input: cameras zoom on pinch and
// scroll, ropes are cut by a stroke. Each kind's search runs over the whole
// tree on every event (nothing is cached between events).

void LevelScene::zoomCameras(const std::function<float()>& delta, const engine::Vec2& center) {
    const engine::Array* cameras = getChildrenOfType<LevelCamera>();
    for (std::size_t i = 0; i < cameras->count(); ++i) {
        auto* camera = static_cast<LevelCamera*>(cameras->objectAtIndex(i));
        if (camera->isActive() && camera->usePinchOrScrollWheelToZoom()) {
            camera->pinchZoomWithScaleDeltaAndCenter(delta(), center);
        }
    }
}

void LevelScene::cutRopesAlongStroke(const engine::Vec2& from, const engine::Vec2& to) {
    // The array holds the ropes, so that a cut hook may remove nodes.
    const engine::Array* ropes = getChildrenOfType<LevelRopeJointNode>();
    for (std::size_t i = 0; i < ropes->count(); ++i) {
        auto* rope = static_cast<LevelRopeJointNode*>(ropes->objectAtIndex(i));
        if (rope->canBeCut()) rope->cutWithLineFromPointA(from, to);
    }
}
