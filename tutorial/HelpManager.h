#pragma once
// The help popups: a list of help numbers, given as one text, shown one after another in a frame that
// slides in over the paused game. Each number's content comes from a template whose demo boards (Help)
// play a move of the game in a loop. Continue shows the next number or finishes; Close and the back key
// drop the rest. Finishing slides the frame back and resumes the game: inside a level the HUD comes in
// and the clock starts, on the map the settings panel's buttons and input come back.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
class PieceDefinition;

class HelpManager : public engine::Component {
 public:
  // Names of the popups' content templates begin so; the number follows.
  static constexpr const char* kContentPrefix = "HelpContent";
  // The scene's manager, found by type on first use and kept.
  static HelpManager* Instance();

  engine::Ref<engine::GameObject> piecesManager;
  engine::Vector3 defaultPos{};
  // Help numbers still to show; the head is the next.
  std::deque<int> currentLevelHelps;
  // Content of the popups: help number n uses entry n - 1.
  std::vector<std::string> HelpPrefabs;
  engine::Vector3 DefaultScale{1.9f, 1.9f, 1};
  std::vector<engine::Ref<PieceDefinition>> PiecesTypes;
  static constexpr float kDefaultDistance = 2.45f;
  static constexpr float kDefaultCentre = -4.9f;
  float Distance = kDefaultDistance;
  float MakeItCenterVal = kDefaultCentre;
  // The frame's background (its parent is the help root) and the dark tint behind the content.
  engine::Ref<engine::GameObject> HelpBG;
  engine::Ref<engine::GameObject> Tint;
  int CurrentHelpNo = 0;
  bool NeedHelpBG = true;

  HelpManager();

  // Starts a sequence: help numbers joined by '#'. The queue is added to, not replaced.
  void StartHelp(const std::string& HelpNos, bool needHelpBG);
  void createHelp(int helpNo, bool isOffHelp);
  void ShowHelpPopup();
  // Continue: the next number, or the end.
  void HideHelpPopup();
  // Close and the back key: the rest is dropped.
  void CloseHelpPopup();
  void deActiveHelpManager();

  // The help number whose content shows now (0 for none), and the root that holds the popups.
  int shownHelp() const { return shown_; }
  engine::GameObject* helpRoot() const;
  // Popups are up or on their way.
  bool inUse() const;

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics();

 private:
  engine::Routine showContent(int helpNo, float wait);
  void resumeGame();
  void registerClose();
  void unregisterClose();
  static inline engine::Ref<HelpManager> instance_;
  int shown_ = 0;
  int closeHandler_ = 0;
  bool closeRegistered_ = false;
};
