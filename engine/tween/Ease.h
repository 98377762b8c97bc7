#pragma once
// Easing curves. Each family has one "in" curve; out and in-out are derived from it, so the whole set is a
// table of curve family x direction rather than thirty hand-written cases.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Laid out as family x direction (In, Out, InOut) after Linear, so the family and the direction follow
// from the value.
enum class Ease : unsigned char {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  // A damped spring that overshoots and settles on the end.
  Spring,
};

// The eased progress for t in [0, 1]; exactly 0 at 0 and exactly 1 at 1, whatever the curve.
float evaluateEase(Ease ease, float t);

// The same as a plain function, ends pinned, for whoever evaluates one ease many times: a tween looks its curve
// up once instead of on every step. Null for a value outside the enumeration (evaluateEase still answers).
using EaseCurve = float (*)(float);
EaseCurve easeCurve(Ease ease);

// Names as the tween calls write them: "linear", "spring", "easeOutExpo", "easeInOutBack"; the "ease"
// prefix and letter case are optional. Unknown names give nullopt.
std::optional<Ease> easeFromName(std::string_view name);
// "linear", "spring" or "easeOutExpo" style.
std::string easeName(Ease ease);

}  // namespace engine
