#pragma once
// The social layer's faces on the level map: the player's own picture on the map's avatar, and an avatar
// for each backend friend on the level that friend has reached.
#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace FriendAvatars {

inline constexpr float kScale = 0.7f;
inline constexpr float kHeight = 0.9f;

// The player's own picture on the avatar, once one has been loaded.
void showOwnPicture(engine::GameObject* avatar);
// One avatar per friend (each social id once, never the player), on the button of the friend's level;
// friends on the player's own level or past the last level are left out. Returns how many were placed.
int place(const std::function<engine::Transform*(int level)>& levelButton, int unlockedLevel, int totalLevels);

}  // namespace FriendAvatars
