#pragma once
// The friends board of a level screen: the player and the backend friends ranked by their best score of
// the current level, built up as tiles after a short wait, and the check for friends whose score the
// player has just passed (for the friend-beaten page).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "social/FriendRecords.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The friends beaten on the level-complete screen, read by the friend-beaten page and its push.
struct BeatenFriends {
  static inline std::string beatedPersonName;
  static inline std::string beatedScore;
  static inline std::string beatedPic;
  static inline std::string beatedPicurl;
  static inline std::vector<std::string> beatedPersonName_array;
  static inline std::vector<std::string> beatedScore_array;
  static inline std::vector<std::string> beatedPic_array;
  // Set by the level screens: the score just reached, and the lower bound of a beaten score (negative:
  // no detection).
  static inline int CurrentPlayerLevelScore = 0;
  static inline int CurrentPlayerLevelBestScore = 0;
  // The pictures of empty slots (the strip's placeholders); DummyTex when none are set.
  static inline std::vector<std::string> dummyTexture;
  static void reset();
};

class FriendsList : public engine::Component {
 public:
  // One board entry: -1 the player, else an index into PlayFabInit's PlayerFBFriends.
  struct Entry {
    int score = 0;
    int index = -1;
    bool operator==(const Entry&) const = default;
  };
  static constexpr int playerEntry = -1;
  // A board tile shows this many characters of a name.
  static constexpr size_t kNameChars = 5;
  static inline engine::Ref<FriendsList> Instance;
  static inline int delay = 2;
  static inline const std::string loadingText = "加载中...";
  static inline const std::string emptyText = "Invite and compete with your friends";

  // Settings.
  engine::Ref<engine::GameObject> FriendPrefab;
  engine::Ref<engine::Transform> ScrollParent;
  engine::Ref<engine::GameObject> LoadingText;
  bool isCanvasType = true;
  // Where the tiles go, highest score first (the strip's anchors); without them tiles stack under
  // ScrollParent.
  std::vector<engine::Ref<engine::Transform>> dummyUsers;

  bool canCheckBeat = false;
  int jj = 0;
  // The ranking of the last SortFriendsScores, highest first.
  std::vector<Entry> ScoresInSort;

  // The ranking: the player's stored score of the current level (when above 0) and every friend with a
  // score above 0, highest first; equal scores keep the player first, then list order.
  static std::vector<Entry> rank(int playerScore, const std::vector<PlayFabFBFriend>& friends);
  void SortFriendsScores();
  // The beaten check over the ranked board, tile by tile (records into BeatenFriends).
  void checkBeaten(const std::vector<Entry>& board, const std::vector<PlayFabFBFriend>& friends);
  void ShowFriends();
  engine::Routine showFriendsRoutine();
  void DestroyProfilePics();
  void HideFriends();
  void setMessage(const std::string& text);
  std::string message() const;

  FriendsList();
  void awake() override;
  void onDestroy() override;
  static void resetStatics();

 private:
  engine::GameObject* makeTile(size_t position);
};
