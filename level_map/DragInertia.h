#pragma once
// The older screens' drag: a held pointer moves the view by its own movement, a let-go view glides on
// and slows by a fixed factor each frame.
namespace dragInertia {

constexpr float kFollow = 0.013f;
constexpr float kGlide = 0.95f;

struct State {
  bool onpress = false;
  float inity = 0;
  float offset = 0;
};

// One frame with the pointer at `pointer` (screen units along the dragged axis); returns the new offset,
// the distance the view goes back by this frame.
inline float step(State& s, bool downThisFrame, bool upThisFrame, float pointer) {
  if (downThisFrame) {
    s.onpress = true;
    s.inity = pointer;
  }
  if (upThisFrame) {
    s.onpress = false;
    s.offset *= kGlide;
  } else if (s.onpress) {
    const float diff = pointer - s.inity;
    s.inity = pointer;
    s.offset = diff * kFollow;
  } else {
    s.offset *= kGlide;
  }
  return s.offset;
}

}  // namespace dragInertia
