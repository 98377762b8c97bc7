#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/core/Math.h"

namespace engine {
namespace {

using Curve = float (*)(float);

constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

float bounceOut(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  auto arc = [](float u, float centre, float top) { u -= centre / d; return k * u * u + top; };
  if (t < 2 / d) return arc(t, 1.5f, 0.75f);
  if (t < 2.5f / d) return arc(t, 2.25f, 0.9375f);
  return arc(t, 2.625f, 0.984375f);
}

float quadIn(float t) { return t * t; }
float cubicIn(float t) { return t * t * t; }
float quartIn(float t) { return t * t * t * t; }
float quintIn(float t) { return t * t * t * t * t; }
float sineIn(float t) { return 1 - std::cos(t * mathf::PI / 2); }
// exp2 is pow(2, x) without the general power's logarithm: the same float for every x these curves pass
// (all of [-11, 11]), at a fraction of the cost.
float expoIn(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
float circIn(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float elasticIn(float t) {
  if (t <= 0 || t >= 1) return t;
  const float s = kElasticPeriod / 4;
  return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * 2 * mathf::PI / kElasticPeriod);
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }
// Overshoots by about an eighth, rings down and lands on 1.
float springOut(float t) { return 1 - (1 - t) * std::exp(-5 * t) * std::cos(3 * mathf::PI * t); }

// The "in" curve of each family, in the order of the Ease enumeration.
constexpr Curve kInCurves[] = {quadIn, cubicIn, quartIn, quintIn, sineIn, expoIn, circIn, backIn, elasticIn, bounceIn};
constexpr const char* kFamilyNames[] = {"Quad", "Cubic", "Quart", "Quint", "Sine",
                                        "Expo", "Circ",  "Back",  "Elastic", "Bounce"};
constexpr const char* kDirectionNames[] = {"In", "Out", "InOut"};
constexpr int kFamilies = static_cast<int>(std::size(kInCurves));
constexpr int kDirections = 3;
static_assert(static_cast<int>(Ease::Spring) == 1 + kFamilies * kDirections, "Ease is laid out family x direction");

enum Direction { In, Out, InOut };

// The family's "in" curve by its place in kInCurves, called directly so each curve inlines.
inline float inCurve(int family, float t) {
  switch (family) {
    case 0: return quadIn(t);
    case 1: return cubicIn(t);
    case 2: return quartIn(t);
    case 3: return quintIn(t);
    case 4: return sineIn(t);
    case 5: return expoIn(t);
    case 6: return circIn(t);
    case 7: return backIn(t);
    case 8: return elasticIn(t);
    default: return bounceIn(t);
  }
}

float applyDirection(int family, int direction, float t) {
  switch (direction) {
    case In: return inCurve(family, t);
    case Out: return 1 - inCurve(family, 1 - t);
    default: return t < 0.5f ? inCurve(family, 2 * t) / 2 : 1 - inCurve(family, 2 - 2 * t) / 2;
  }
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Each ease as its own function, the family and direction fixed at compile time and the ends pinned: a step
// makes one indirect call instead of picking its way through two switches. The same expressions as
// applyDirection, so the same floats.
template <int Family, int Dir>
float curveOf(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return applyDirection(Family, Dir, t);
}

float linearCurve(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t;
}

float springCurve(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return springOut(t);
}

template <int... I>
constexpr std::array<Curve, sizeof...(I) + 2> makeCurves(std::integer_sequence<int, I...>) {
  return {linearCurve, curveOf<I / kDirections, I % kDirections>..., springCurve};
}

constexpr auto kCurves = makeCurves(std::make_integer_sequence<int, kFamilies * kDirections>{});
static_assert(kCurves.size() == static_cast<size_t>(Ease::Spring) + 1, "one curve for each ease");

}  // namespace

EaseCurve easeCurve(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  return index < kCurves.size() ? kCurves[index] : nullptr;
}

float evaluateEase(Ease ease, float t) {
  if (const EaseCurve curve = easeCurve(ease)) return curve(t);
  // Pin the ends so a finished tween lands exactly on its end value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const int past = static_cast<int>(ease) - 1;
  return applyDirection(past / kDirections, past % kDirections, t);
}

std::string easeName(Ease ease) {
  if (ease == Ease::Linear) return "linear";
  if (ease == Ease::Spring) return "spring";
  const int index = static_cast<int>(ease) - 1;
  return std::string("ease") + kDirectionNames[index % kDirections] + kFamilyNames[index / kDirections];
}

std::optional<Ease> easeFromName(std::string_view name) {
  std::string key = lower(name);
  if (key.rfind("ease", 0) == 0) key.erase(0, 4);
  for (int e = 0; e <= static_cast<int>(Ease::Spring); ++e) {
    std::string candidate = lower(easeName(static_cast<Ease>(e)));
    if (candidate.rfind("ease", 0) == 0) candidate.erase(0, 4);
    if (candidate == key) return static_cast<Ease>(e);
  }
  return std::nullopt;
}

}  // namespace engine
