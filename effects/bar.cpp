/*
 * Plays the star awards of a result page. Earned stars are scheduled one second apart; each plays
 * a sound and swells, and the end of that tween calls a follow-up by name. Settling moves a star
 * to its slot while it shrinks, then a circle flashes at the star that index names. Static fields
 * hold the shared score and star state and the current instance.
 */
#include "effects/bar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "shell/services/RPlayer.h"

using engine::Ease;
using engine::GameObject;
using engine::TweenEngine;
using engine::Vector3;

namespace {
// Both tables are indexed by star number minus 1, and their texts must match the names exposed in
// the constructor.
const char* const kFollowUps[] = {"OneStar", "TwoStar", "ThreeStar"};
const char* const kShows[] = {"ShowOneStar", "ShowTwoStar", "ShowThreeStar"};

Vector3 uniform(float s) { return {s, s, s}; }
}  // namespace

bar::bar() {
  expose("ShowOneStar", &bar::ShowOneStar);
  expose("ShowTwoStar", &bar::ShowTwoStar);
  expose("ShowThreeStar", &bar::ShowThreeStar);
  expose("OneStar", &bar::OneStar);
  expose("TwoStar", &bar::TwoStar);
  expose("ThreeStar", &bar::ThreeStar);
  expose("YellowCir", &bar::YellowCir);
}

void bar::start() {
  index = 0;
  obj = this;
  StarScaleval = 0.3f;
  BeforeScaleval = 5;
  gemscore = 0;
  scalevalue = 0;
  bars = GameObject::find("Barscale");
  // Zero width makes the bar start empty.
  if (GameObject* b = bars.get()) b->transform()->setLocalScale({0, 3.3f, 0});
  if (GameObject* c = YellowCircle.get()) c->transform()->setLocalScale({0, 0, 0});
}

void bar::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

void bar::resetStatics() {
  barDisplay = scalevalue = gemscore = 0;
  bars = nullptr;
  obj = nullptr;
  StarCount = 0;
}

GameObject* bar::star(int i) const {
  // Out-of-range numbers give null, as does an empty entry, so callers test the result.
  return i >= 0 && i < static_cast<int>(Stars.size()) ? Stars[static_cast<size_t>(i)].get() : nullptr;
}

void bar::showStar(int n) {
  // A scene without the older sound player plays no star sound.
  if (RPlayer* player = RPlayer::obj.get()) player->PlayClip(1, 1000);
  // n must be 1 to 3, as it also picks the follow-up name. Without a star object no tween runs and
  // so no follow-up comes, yet StarCount is still set.
  if (GameObject* s = star(n - 1))
    TweenEngine::scale(s, uniform(BeforeScaleval), 0.3f).setEase(Ease::OutExpo).setOnComplete(gameObject(),
                                                                                               kFollowUps[n - 1]);
  StarCount = n;
}

void bar::settle(int i) {
  GameObject* s = star(i);
  GameObject* slot = i < static_cast<int>(starposi.size()) ? starposi[static_cast<size_t>(i)].get() : nullptr;
  if (s && slot) {
    // The slot's place in the star's parent: the page may still be popping in (scaled) when a star settles,
    // and a star must land on its slot whatever the page's scale.
    engine::Transform* parent = s->transform()->parent();
    const auto target = parent ? parent->inverseTransformPoint(slot->transform()->position()) : slot->transform()->position();
    TweenEngine::moveLocal(s, target, 1).setEase(Ease::OutExpo);
  }
  if (s) TweenEngine::scale(s, uniform(StarScaleval), 1).setEase(Ease::OutExpo);
  // invoke passes no argument, so YellowCir reads the star from index when it runs. The 1.1 s lets
  // the 1 s move finish first.
  index = i;
  invoke("YellowCir", 1.1f);
}

void bar::YellowCir() {
  GameObject* circle = YellowCircle.get();
  GameObject* s = star(index);
  if (!circle) return;
  if (s) circle->transform()->setPosition(s->transform()->position());
  TweenEngine::scale(circle, uniform(3), 0.5f).setEase(Ease::OutExpo);
  // Delayed by the length of the growth, so the two scale tweens follow each other instead of
  // competing; the flash lasts 1 s.
  TweenEngine::scale(circle, uniform(0), 0.5f).setDelay(0.5f).setEase(Ease::OutExpo);
}

void bar::showEarned(int stars, float delay) {
  // The first star shows even for a count of 0, and the third needs exactly 3. With stars = 2 and
  // delay = 0.5, the shows come at 0.5 s and 1.5 s.
  for (int n = 1; n <= 3; ++n)
    if (n == 1 || (n == 2 && stars > 1) || (n == 3 && stars == 3)) invoke(kShows[n - 1], delay + static_cast<float>(n - 1));
}
