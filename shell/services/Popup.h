#pragma once
// How every popup of the game opens and closes: one protocol, the differences between popups as data.
//
// Open: (modal popups refuse while another modal one is open) the object is shown at rest, pops in from
// 0.4 of its size over 0.2 s, gets a springy punch from 0.25 s to 1.45 s and settles to full size by
// 1.85 s; its backdrop darkens to 75 % between 0.2 s and 0.45 s; the close button wakes after the popup's
// delay; then it is pushed on the back-key stack with its close handler.
// Close (only the popup on top): the backdrop goes, the popup shrinks away over 0.4 s, leaves the stack,
// runs its follow-up and is hidden 1 s later.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine

struct PopupStyle {
  enum class Modal : unsigned char {
    None,
    // Refuses to open while a modal popup is open, marks itself open, clears the mark on close.
    Modal,
    // Marks itself open without refusing (a panel the player opens from anywhere).
    MarksOnly,
    // Leaves the mark alone on open, clears it on close.
    ClearsOnClose,
    // Refuses and marks like Modal; the next scene clears the mark (a level's result screens).
    KeptToNextScene,
  };
  enum class Reveal : unsigned char { PopIn, SlideLeft, Custom };

  Modal modal = Modal::None;
  // Pushed only when not already on top, so opening it again while it shows is harmless.
  bool guarded = false;
  // Keeps the level's board still while open.
  bool pausesLevel = false;
  Reveal reveal = Reveal::PopIn;
  // The pop-in ends with a tween back to exact full size after the punch.
  bool settle = true;
  // Seconds before the close button works; negative: the popup has no delayed close button.
  float closeButtonDelay = -1;
  // Seconds before the popup-open sound; negative: no sound.
  float openSoundDelay = -1;
  // Seconds before the slide-out sound when the popup closes; negative: no sound.
  float closeSoundDelay = -1;
  float popOutSeconds = 0.4f;
  // How far the SlideLeft reveal moves the panel, in its parent's units, and how fast it slides back.
  float slideDistance = 350;
  float slideBackSeconds = 0.5f;
  float tintAlpha = 0.75f;
  float tintSeconds = 0.25f;
  // Made hidden and hidden again a second after closing; a panel that lives on screen edge stays shown.
  bool hides = true;
  // Registers on the stack only when the popup calls registerOnStack (after a reveal of its own).
  bool deferRegistration = false;
  // Depth of the place it opens at, in front of what it opens over.
  float openZ = 0;
};

// The popups of the game and how each differs from the standard form.
namespace popupStyles {
inline constexpr PopupStyle Store{.modal = PopupStyle::Modal::Modal};
inline constexpr PopupStyle Rate{.closeButtonDelay = 2};
inline constexpr PopupStyle RemoveAds{.closeButtonDelay = 0};
inline constexpr PopupStyle Share{.closeButtonDelay = 1};
inline constexpr PopupStyle Setting{.modal = PopupStyle::Modal::MarksOnly,
                                     .guarded = true,
                                     .reveal = PopupStyle::Reveal::SlideLeft,
                                     .tintAlpha = 0.5f,
                                     .tintSeconds = 0.5f,
                                     .hides = false};
inline constexpr PopupStyle Pause{.modal = PopupStyle::Modal::Modal,
                                  .guarded = true,
                                  .pausesLevel = true,
                                  .openSoundDelay = 0.1f,
                                  .closeSoundDelay = 0.2f};
inline constexpr PopupStyle QuitBoard{.modal = PopupStyle::Modal::Modal,
                                      .pausesLevel = true,
                                      .openSoundDelay = 0.25f,
                                      .closeSoundDelay = 0.2f};
// The level's result screens leave with their scene, never by shrinking away.
inline constexpr PopupStyle LevelResult{.modal = PopupStyle::Modal::KeptToNextScene, .hides = false};
inline constexpr PopupStyle Subscribe{.closeButtonDelay = 0};
inline constexpr PopupStyle MultiDiscountStore{.closeButtonDelay = 0};
inline constexpr PopupStyle Connect{.closeButtonDelay = 1.5f};
inline constexpr PopupStyle DiscountStore{.modal = PopupStyle::Modal::ClearsOnClose, .openZ = -1500};
inline constexpr PopupStyle Plain{};
inline constexpr PopupStyle NoSettle{.settle = false};
inline constexpr PopupStyle NoMoves{.modal = PopupStyle::Modal::Modal, .guarded = true, .pausesLevel = true};
inline constexpr PopupStyle BoosterBuy{.modal = PopupStyle::Modal::Modal, .guarded = true, .pausesLevel = true};
inline constexpr PopupStyle BoosterLock{.modal = PopupStyle::Modal::Modal, .pausesLevel = true};
inline constexpr PopupStyle Booster{.modal = PopupStyle::Modal::Modal, .guarded = true};
inline constexpr PopupStyle BuyLives{.modal = PopupStyle::Modal::Modal, .guarded = true};
inline constexpr PopupStyle ChallengeMode{.modal = PopupStyle::Modal::Modal, .popOutSeconds = 0.5f};
inline constexpr PopupStyle TargetPopup{.modal = PopupStyle::Modal::Modal, .deferRegistration = true};
}  // namespace popupStyles

class Popup : public engine::Component {
 public:
  static constexpr float kHideAfterClose = 1;

  explicit Popup(PopupStyle style = {});

  PopupStyle style;
  // The full-screen darkening behind the popup; the object's own image when none is set.
  engine::Ref<engine::Graphic> localTint;
  // Made unclickable when the popup is made, clickable after the style's delay once it opens.
  engine::Ref<engine::Button> closeButton;

  // Shows the popup; false when a modal popup is open already and this one is modal too.
  bool Open();
  // The close operation of the back key and the close buttons: only while this popup is on top. A popup
  // whose close does more (the level lost when an offer is declined) replaces it and closes through this.
  virtual void Close();
  bool isOpen() const { return open_; }

  virtual void ActiveTint();
  void ChangeAlpha(float alpha);
  void Deactive();

  void awake() override;
  void onDestroy() override;

 protected:
  // The reveal of a Custom popup (its own motion in place of the pop-in).
  virtual void reveal() {}
  // After the popup showed itself and registered.
  virtual void opened() {}
  // After the popup left the stack: chained popups, resuming play, a sound.
  virtual void followUp() {}
  // The motion of a close, for a popup with one of its own: true when it ran it (and schedules its own
  // hiding); false leaves the shrink or slide back and the hiding a second later.
  virtual bool hideInOwnWay() { return false; }
  // Pushes the popup with its close handler (once while it is on top when guarded).
  void registerOnStack();
  // Hides the popup as a close does but leaves it on the stack with its handler, for a popup that hands
  // over to another and is shown again by it.
  void hideKeepingStack();
  // Where the SlideLeft reveal rests when closed.
  engine::Vector3 restPosition() const { return rest_; }
  // Hands over to another popup: hides as a close does but keeps its place on the stack and its close
  // handler, so opening it again when the other one closes brings it back where it was.
  void hideKeepingPlace();

 private:
  void popIn();
  void slideIn();
  void closeByBack();
  engine::Routine showClose(float wait);
  engine::Routine openSound(float wait);
  engine::Graphic* tint();

  bool open_ = false;
  bool restSet_ = false;
  engine::Vector3 rest_;
};
