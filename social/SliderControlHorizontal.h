#pragma once
// The friends' score strip along the bottom of the level popups: the friends' tiles sit on a wheel that
// a sideways drag across the band turns, that runs on after release slowing by 30 % a frame, and that
// stops at 0 and at maxRotationValue degrees. While a strip lives the app takes one touch at a time; the
// last strip to go gives the app its multi-touch back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class SliderControlHorizontal : public engine::Component {
 public:
  static inline const std::string kBandName = "Popup_DownStrip";
  static constexpr float kCoast = 0.7f;

  // The strip made last.
  static inline engine::Ref<SliderControlHorizontal> mee;
  // The strip was hidden; stays set for the rest of the run.
  static inline bool IsForcedHide = false;
  // Where the legacy loader's strip stands; set by the older board's friends list.
  static inline float ScoreScrollerY = 0;
  // The beaten friend's push token. Until a friend's token is known it holds a placeholder of the form
  // of a device token's beginning, which no device answers to (a setting: MATCH3_PUSH_PLACEHOLDER).
  static inline std::string beatedPushtoken;
  static std::string placeholderPushToken();

  // Settings.
  engine::Ref<engine::GameObject> ProfilePicRotateObj;
  engine::Ref<engine::Camera> ScrollCamera;
  engine::Ref<engine::Transform> ScrollParent;
  std::vector<engine::Ref<engine::Transform>> dummyUsers;
  float smoothFactor = 0.05f;
  float maxRotationValue = 260;

  // State.
  int totalButtons = 10;
  int resultIndex = -1;
  bool itemsCreated = false;
  bool pressed = false;
  float initX = 0;
  float xdiff = 0;
  float offset = 0;

  // One frame of the wheel from the pointer's state: pressed on the band this frame, released this frame,
  // and its x. Returns the wheel's new angle in degrees.
  float stepWheel(bool downOnBand, bool released, float pointerX);
  // The wheel's angle in degrees, 0 up to 360.
  float angle() const;

  // The friends' scores of the current level on the scene's friends board, then the strip settles;
  // hideFirst: the strip's earlier tiles go first (a level-start popup opened on another level).
  static void ShowingFriendsProfiles(bool hideFirst = false);

  void HideMe();
  void destroyObjects();
  void SetPosition() { itemsCreated = true; }

  SliderControlHorizontal();
  void awake() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();

 private:
  bool downOnBand() const;
  static inline int living_ = 0;
  static inline bool touchesBefore_ = true;
};
