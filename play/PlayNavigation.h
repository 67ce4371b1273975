#pragma once

// What the play scene asks of the installed game navigator, with the answers
// of a fresh game when none is installed (a scene built on its own in a test).
namespace play_navigation {

int currentLevelIndex();
bool isHelpEnable();

} // namespace play_navigation
