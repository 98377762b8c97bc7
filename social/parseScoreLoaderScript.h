#pragma once
// The legacy score loader of the older screens. Its list of friends who play is never filled in this
// edition, so the older map places no friends' markers; its strip call runs only while the configuration's
// legacy backend switch is on (off here), from the older level-start board.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

// A friend who plays, as the legacy loader lists them.
struct AppFriends {
  std::string FBUserID;
  int CurrentLevel = 0;
  std::string FBProfilePic;
};

// The picture holder of a marker on the older map (the player's and each friend's).
class FBFriendLevelSelection : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> ProfilePic;
};

class parseScoreLoaderScript : public engine::Component {
 public:
  // The loader made last.
  static inline engine::Ref<parseScoreLoaderScript> obj;
  // The friends who play: absent (nothing fills it).
  static inline std::optional<std::vector<AppFriends>> currentPlayingFriends;
  int LevelNo = 0;

  // The list, or null (logged) while it is absent.
  static const std::vector<AppFriends>* CurrentPlayingFriends();
  // Clears the strip's tiles; logged in, lets the strip show again and keeps the level.
  void getAllScoresFromParse(int missionNo);

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
};
