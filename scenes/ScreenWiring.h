#pragma once

namespace scenes {
// Hands the lower floors the calls they make into the screens (ScreenCalls, the back key's screen
// fallbacks, the level's music and booster labels for the services). The scenes are registered with it,
// so every start-up, and every engine a test assembles, has them; resetGameStatics clears them.
void installScreenCalls();
void clearScreenCalls();
}  // namespace scenes
