#pragma once

class RateUsMenuDelegate;

namespace engine {
class Node;
class Scene;
}

// What the rate-us prompt needs of the layers above it: the dialog itself
// belongs to the in-game overlays and the scene it may appear on to the front
// screens, and neither may be reached from here. An implementation is set
// with RateusManager::setDialogHost (the flow installs one at start); without
// one a prompt that falls due shows nothing, though the events are still
// counted.
class RateUsDialogHost {
public:
    virtual ~RateUsDialogHost() = default;

    // Whether the prompt may appear over this running scene (the main menu).
    virtual bool canPromptOn(engine::Scene* scene) = 0;
    // A new dialog reporting to delegate, autoreleased; null when it cannot be built.
    virtual engine::Node* createDialog(RateUsMenuDelegate* delegate) = 0;
    // Plays the dialog's appearance once it is on the scene.
    virtual void showDialog(engine::Node* dialog) = 0;
    // Whether node is such a dialog, whose buttons stay enabled while it is up.
    virtual bool isDialog(const engine::Node* node) = 0;
};
