#pragma once
// The main menu: its music, the camera moving in, the title spelt in letter by letter with its sounds, the
// main buttons popping in one by one, the menu page's actions, the first-run sign-in to the game services,
// the sign-in button's state, raising the stored progress from a saved game, and the road to the level map
// behind a growing cover.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

enum class MenuSounds : int;

class MainMenu : public engine::Component {
 public:
  static inline engine::Ref<MainMenu> obj;
  // Where the camera comes to rest, and how long it takes.
  static constexpr float kCameraSeconds = 3.5f;
  static constexpr float kCameraZ = -18;
  static constexpr float kButtonsWait = 2;
  static constexpr float kButtonGap = 0.3f;
  // The cover grows to this size (width and height) before the map is loaded.
  static constexpr float kCoverSize = 1050;
  static constexpr const char* kFirstRunKey = "PlayingForFirstTime";
  static constexpr const char* kSignedInKey = "PGSSignedIn";
  // The scene the play button leads to.
  static inline const std::string kMapScene = "LevelSelection";

  // ---- scene settings ----
  engine::Ref<engine::GameObject> MainCamera;
  std::vector<engine::Ref<engine::GameObject>> MainButtons;
  std::vector<engine::Ref<engine::GameObject>> BottomButtons;
  engine::Ref<engine::Text> PGSignInText;
  engine::Ref<engine::Image> LoadingBG;
  engine::Ref<engine::GameObject> gameUpdatePopup;
  engine::Ref<engine::GameObject> TitleLetter1, TitleLetter2, TitleLetter3, TitleLetter4, TitleLetter5, TitleLetter6;
  engine::Ref<engine::GameObject> TitleWord;
  engine::Ref<engine::GameObject> LoadingImage;

  MainMenu();
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void onDestroy() override;

  // ---- buttons ----
  void LoadLevelSelection();
  void SignIn();
  void ShowAchievements();
  void ShowLeaderboard();
  void cloudBtnClick();

  // ---- the game services' answers ----
  void HandleauthenticationSucceededEvent(const std::string& player);
  void HandleauthenticationFailedEvent(const std::string& why);
  // A sign-in the player asked for (through a button) that fails says why on the screen, once per tap.
  bool signInAskedByPlayer = false;
  static constexpr const char* kNoServicesKey = "nogameservices";
  static constexpr const char* kNoServicesEnglish = "Sign-in, achievements, leaderboards and cloud saves are not in this edition.";
  // The label follows the client: "Sign out" while signed in, else "Sign in".
  void CheckGoogleSignin();
  void snapshotListUserSelectedSnapshotEvent(const std::string& name);
  void snapshotListUserRequestedNewSnapshotEvent();
  void loadSnapshotSucceededEvent(const std::string& name, const std::vector<uint8_t>& data);

  // ---- run by name ----
  void playDelay();
  void FillAmountValue(float v);
  void SpringEffect(engine::GameObject* letter);
  void SpringEffectY(engine::GameObject* letter);
  void waitAndCheckImage();
  engine::Routine playTitleSound(MenuSounds sound, float wait);

  void runActions();
  // The map's load, once the cover has grown; none before.
  bool mapLoadStarted() const { return mapLoadStarted_; }

  static void resetStatics() { obj = nullptr; }

 private:
  void SetDefaults();
  void ShowMenu();
  engine::Routine titleAnimation();
  engine::Routine ShowButtons(float wait);
  void JellyEffect(engine::GameObject* g);
  void moveInX(engine::GameObject* letter, float fromX);
  void moveInY(engine::GameObject* letter, float fromY);
  std::array<engine::GameObject*, 6> letters() const;
  void listen(bool on);

  bool listening_ = false;
  bool mapLoadStarted_ = false;
};
