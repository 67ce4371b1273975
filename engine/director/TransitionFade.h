#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SolidQuad.h"

#include <cstdint>

namespace engine {

// A scene switch through black: the outgoing scene fades to black over the
// first half, the incoming one out of black over the second. While it runs
// it is the director's running scene and the event dispatcher is off, so no
// touch reaches either scene. The incoming scene enters when the fade starts
// and gets onEnterTransitionDidFinish when it ends, as it becomes the running
// scene.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 to 1.
    float getProgress() const;
    // Opacity of the black cover at the current progress: 0 at both ends,
    // 255 at the midpoint, where the scenes swap.
    uint8_t getCoverOpacity() const;

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    std::string getTraceName() const override { return "TransitionFade"; }

private:
    void finish();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool finished_ = false;
    SolidQuad cover_;
};

} // namespace engine
