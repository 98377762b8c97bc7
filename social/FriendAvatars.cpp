/*
 * Puts social pictures on the level map: the player's own on a given avatar object, and a new
 * sprite object for each eligible backend friend, parented to the button that the caller's
 * levelButton lookup returns.
 */
#include "social/FriendAvatars.h"

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "social/FBMainMenu.h"
#include "social/GameStateManager.h"
#include "social/PlayFabInit.h"

namespace FriendAvatars {

void showOwnPicture(engine::GameObject* avatar) {
  if (!avatar || GameStateManager::UserTexture.empty()) return;
  if (auto* r = avatar->getComponent<engine::SpriteRenderer>()) r->sprite = GameStateManager::UserTexture;
}

int place(const std::function<engine::Transform*(int level)>& levelButton, int unlockedLevel, int totalLevels) {
  PlayFabInit* backend = PlayFabInit::Instance();
  if (!backend || !backend->PlayerFBFriends) return 0;
  FBMainMenu* layer = FBMainMenu::existing();
  const std::string me = layer ? layer->client().token().userId : std::string();
  std::set<std::string> placed;
  int count = 0;
  for (const PlayFabFBFriend& f : *backend->PlayerFBFriends) {
    // The id is recorded before the level checks, so a second record with the same id is skipped
    // even when the first one got no avatar.
    if (f.FacebookID == me || !placed.insert(f.FacebookID).second) continue;
    const int level = f.LevelsFinished;
    // With unlockedLevel 5 and totalLevels 20, friends on levels 1 to 4 and 6 to 20 pass; 0, 5 and
    // 21 are dropped.
    if (level < 1 || level == unlockedLevel || level > totalLevels) continue;
    engine::Transform* button = levelButton(level);
    if (!button) continue;
    engine::GameObject* avatar = engine::GameObject::create("FriendProfile");
    avatar->transform()->setParent(button, false);
    avatar->transform()->setLocalPosition({0, kHeight, 0});
    avatar->transform()->setLocalScale({kScale, kScale, kScale});
    auto* r = avatar->addComponent<engine::SpriteRenderer>();
    r->sprite = FBMainMenu::GetProfilePic(f.FacebookID);
    r->size = {0.8f, 0.8f};
    r->sortingOrder = 11;
    ++count;
  }
  return count;
}

}  // namespace FriendAvatars
