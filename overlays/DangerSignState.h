#pragma once

// The life of a rocket warning, driven by the play scene.
enum DangerSignState : int {
    kDangerSignHidden = 0,
    kDangerSignWarning = 1,
    kDangerSignLocked = 2,
    kDangerSignLaunch = 3,
};
