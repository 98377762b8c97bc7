#pragma once
// Pointer and key events for one frame. Events pushed during a frame are handled in order at the start
// of the next (Phase::Input): a press goes to the UI when it hits a UI element, else to the world's
// colliders; the polling state (button down this frame, keys down this frame) is rebuilt each frame.
#include <bitset>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/ColliderPointer.h"
#include "engine/input/KeyCode.h"
#include "engine/input/UIPointer.h"

namespace engine {

class InputSystem : public System {
 public:
  static constexpr Phase phase = Phase::Input;

  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
  void push(Kind kind, Vector2 screen, KeyCode key = KeyCode::None);
  void pushText(std::string text) { queue_.push_back({Kind::Text, {}, KeyCode::None, std::move(text)}); }
  // The text typed during this frame (UTF-8).
  const std::string& typed() const { return typed_; }
  void onFrame() override;

  bool buttonDown() const { return buttonDown_; }
  bool buttonHeld() const { return held_; }
  bool buttonUp() const { return buttonUp_; }
  Vector2 position() const { return position_; }
  bool keyDown(KeyCode k) const { return has(keysDown_, k); }
  bool keyHeld(KeyCode k) const { return has(keysHeld_, k) || keyDown(k); }
  bool keyUp(KeyCode k) const { return has(keysUp_, k); }
  // The current press belongs to the UI.
  bool uiPressing() const { return ui_.pressing(); }

  UIPointer& ui() { return ui_; }

  Vector3 acceleration() const { return acceleration_; }
  void setAcceleration(Vector3 a) { acceleration_ = a; }

 private:
  struct Event {
    Kind kind;
    Vector2 screen;
    KeyCode key;
    std::string text;
  };
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  static size_t index(KeyCode k) { return static_cast<size_t>(k); }
  static bool known(KeyCode k) { return k != KeyCode::None && index(k) < kKeys; }
  static bool has(const std::bitset<kKeys>& keys, KeyCode k) { return known(k) && keys.test(index(k)); }
  void apply(const Event& e);
  void pointerDown(Vector2 screen);
  void pointerMove(Vector2 screen);
  void pointerUp(Vector2 screen);

  std::vector<Event> queue_;
  bool held_ = false, buttonDown_ = false, buttonUp_ = false;
  Vector2 position_;
  Vector3 acceleration_;
  std::bitset<kKeys> keysHeld_, keysDown_, keysUp_;
  std::string typed_;
  UIPointer ui_;
  ColliderPointer world_;
};

}  // namespace engine
