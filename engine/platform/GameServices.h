#pragma once
// The game-services client: sign-in, achievements and leaderboard screens, and saved games. There is no
// game-services platform here: the stand-in signs a local player in (unless made unavailable), keeps the
// signed-in state and the saved games in "game_services.json" in the data folder, answers on a later frame
// through the events below, and records the screens it was asked to show and the achievements and scores
// sent. The game runs it unavailable (never signed in); tests use it signed in. A saved game is chosen from the
// saved-games screen by the player; the stand-in has no such screen, so a test (or a front-end) chooses
// one with chooseSavedGame.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/System.h"

namespace engine::platform {

class GameServices {
 public:
  // Answers to authenticate (the player's name, or why it failed) and to signOut.
  static inline Event<const std::string&> authenticationSucceeded;
  static inline Event<const std::string&> authenticationFailed;
  static inline Event<> signedOut;
  // The saved-games screen: a saved game chosen by name, or a new one asked for.
  static inline Event<const std::string&> savedGameChosen;
  static inline Event<> newSavedGameRequested;
  // A saved game loaded by loadSavedGame: its name and data.
  static inline Event<const std::string&, const std::vector<uint8_t>&> savedGameLoaded;

  static bool isSignedIn();
  // `silent`: no dialog (a player who signed in on an earlier run); counted apart.
  static void authenticate(bool silent = false);
  static void signOut();
  static void showAchievements();
  static void showLeaderboard();
  static void showSavedGames();
  // Answers with savedGameLoaded when a saved game of that name exists (signed in), else with nothing.
  static void loadSavedGame(const std::string& name);
  // Writes a saved game (signed in only) with its description, stamped with the wall-clock time; kept
  // across runs. Of two writes the later one stays.
  static void writeSavedGame(const std::string& name, const std::vector<uint8_t>& data,
                             const std::string& description = "");
  // When the saved game was last written (wall-clock seconds), none when there is none or it predates stamps.
  static std::optional<std::time_t> savedGameModified(const std::string& name);
  static std::string savedGameDescription(const std::string& name);
  // Unlocks an achievement and submits a leaderboard score (signed in only; no answer).
  static void unlockAchievement(const std::string& id, bool showNotice = true);
  static void submitScore(const std::string& leaderboardId, int64_t score, const std::string& tag = "");

  // ---- stand-in ----
  // With the service unavailable every sign-in fails.
  static void setAvailable(bool available);
  // The player picks a saved game on the saved-games screen (it must be showing).
  static bool chooseSavedGame(const std::string& name);
  struct Asked {
    int signIns = 0, silentSignIns = 0, signOuts = 0, achievements = 0, leaderboards = 0, savedGames = 0, loads = 0;
  };
  static const Asked& asked();
  // What was unlocked and submitted while signed in, in order.
  static const std::vector<std::string>& unlockedAchievements();
  struct Score {
    std::string leaderboard;
    int64_t score = 0;
    std::string tag;
  };
  static const std::vector<Score>& submittedScores();
  static void reset();
};

class GameServicesSystem : public System {
 public:
  static constexpr Phase phase = Phase::Input;
  void onFrame() override;
};

}  // namespace engine::platform
