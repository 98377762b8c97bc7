#pragma once
// The player's social face for the screens: the first name and picture, a friend's picture and name, and a
// score with a best score. Also the state of a small mini-game (lives, a score per hit, an end step that
// posts the score) that nothing in the game starts. One holder for the run, made on first use.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameStateManager : public engine::Component {
 public:
  static inline int StartingLives = 3;
  static inline int StartingScore = 0;
  static inline bool ScoringLockout = true;
  // Pictures are sprite names ("picture:<n>" for pictures that arrived at run time); empty: none.
  static inline std::string UserTexture;
  static inline std::string FriendTexture;
  static inline int CelebFriend = -1;
  static inline int ToSmash = -1;
  static inline bool IsFullscreen = false;
  static inline bool immortal = false;

  int lives = 0;
  int score = 0;
  std::optional<int> highScore;
  std::string username;
  std::string friendName;
  std::string friendID;
  bool Immortal = false;

  // The holder: the first use makes the persistent object "GameStateManagerManager".
  static GameStateManager* Instance();

  const std::string& Username() const { return username; }
  void setUsername(const std::string& v) { username = v; }
  const std::string& FriendID() const { return friendID; }
  void setFriendID(const std::string& v) { friendID = v; }
  // "Blue Guy" until a name is stored.
  std::string FriendName() const { return friendName.empty() ? "Blue Guy" : friendName; }
  void setFriendName(const std::string& v) { friendName = v; }
  int Score() const { return score; }
  int HighScore() const { return highScore.value_or(0); }
  void setHighScore(int v) { highScore = v; }
  int LivesRemaining() const { return lives; }

  // The mini-game.
  void StartGame();
  void onFriendSmash();
  void onFriendDie();
  void EndGame();

  void awake() override;
  void start() override { StartGame(); }
  void onDestroy() override;
  static void resetStatics();

 private:
  static inline engine::Ref<GameStateManager> instance_;
};

// A player of the social graph; nothing in the game makes one.
struct Player {
  std::string FirstName, Name, FacebookId;
  std::string ProfilePic;
  int Score = 0;
  std::map<std::string, std::string> Data;
  void setProfilePic(const std::string& picture) { ProfilePic = picture; }
};

// A mini-game state asset; nothing in the game uses it.
struct GameState2 {
  int Score = 0;
  int Lives = 0;
  std::string FatalEnemy;
};
