#pragma once
// The older in-level pages of the InGame scene: out of moves, out of time, the coin purchase page, the
// skip-level board and the fold-out of music, sound and exit buttons.
class PopUpNavigator;
namespace engine {
class GameObject;
}

namespace scenes {
// Builds them in the older pages' holder and hands them to the popup switcher.
void makeOlderLevelPages(engine::GameObject* holder, PopUpNavigator& pages);
}  // namespace scenes
