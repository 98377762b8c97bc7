#include "economy/inlevel/BoosterStrip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/BrixRelay.h"
#include "board/GameManager.h"
#include "economy/counts/StoreManager.h"
#include "effects/LolipopAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "shell/services/GameFlags.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {
struct Unlock {
  int above;  // usable once the highest unlocked level is above this
  const char* key;
  bool* enabled;
  int booster;  // booster index (StoreManager's order)
};
// The five unlockable boosters in unlock order; each needs the one before. The position in this table is
// the booster's hint index, so the hint only ever picks unlocked boosters.
const Unlock kUnlocks[] = {
    {0, "IsLolipopUnlocked", &BoosterStrip::LolyPopEnabled, 0},
    {5, "IsChacoplusUnlocked", &BoosterStrip::ChacoPlusEnabled, 4},
    {8, "IsGridUnlocked", &BoosterStrip::ChacoGridEnabled, 6},
    {10, "IsMagicUnlocked", &BoosterStrip::MagicStickEnabled, 1},
    {13, "IsSwapUnlocked", &BoosterStrip::FreeSwitchEnabled, 5},
};
constexpr int kUnlockable = static_cast<int>(std::size(kUnlocks));
constexpr float kWiggleAngle = -40;      // degrees about z
constexpr float kLollipopTilt = 0.75f;   // degrees about y, the lollipop icon only
constexpr float kWiggleTime = 0.5f;      // seconds one way

// The hint turns the object two levels above the icon.
GameObject* turningObject(const engine::Ref<GameObject>& icon) {
  GameObject* g = icon.get();
  if (!g) return nullptr;
  engine::Transform* parent = g->transform()->parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  return grand ? grand->gameObject() : g;
}

// The whole part of a moves or seconds value, kept inside int so no value can overflow the cast.
int wholePart(float v) {
  if (std::isnan(v)) return 0;
  constexpr float lo = static_cast<float>(std::numeric_limits<int>::min());
  constexpr float hi = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int>(std::trunc(std::fmin(std::fmax(v, lo), hi)));
}

void hide(const engine::Ref<GameObject>& g) {
  if (GameObject* o = g.get()) o->setActive(false);
}
}  // namespace

void BoosterStrip::awake() {
  obj = this;
  enableUnlocked();
  hide(lolipopanim);
  hide(lolipopanimeffect);
  hide(buyConformBox);
  HiLightDownToNorm();
  randBooster = engine::Random::range(0, noOfboostersUnlocked);
}

void BoosterStrip::HidePurchaseConform() {
  GameManager::gamePaused = false;
  hide(buyConformBox);
}

void BoosterStrip::onDestroy() {
  if (obj.get() == this) obj = nullptr;
}

void BoosterStrip::enableUnlocked() {
  for (bool* flag : {&LolyPopEnabled, &MagicStickEnabled, &RocketHEnabled, &RocketVEnabled, &ChacoPlusEnabled,
                     &FreeSwitchEnabled, &ChacoGridEnabled, &ColorChangerEnabled})
    *flag = false;
  noOfboostersUnlocked = 0;
  const int unlocked = PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0);
  for (const Unlock& u : kUnlocks) {
    if (unlocked <= u.above) break;
    PlayerPrefs::setInt(u.key, 1);
    *u.enabled = true;
    ++noOfboostersUnlocked;
  }
  if (GameFlags::IsChallengeMode)
    for (const Unlock& u : kUnlocks) *u.enabled = true;
  const bool* flags[] = {&LolyPopEnabled,   &MagicStickEnabled, &RocketHEnabled,   &RocketVEnabled,
                         &ChacoPlusEnabled, &FreeSwitchEnabled, &ChacoGridEnabled, &ColorChangerEnabled};
  for (int i = 0; i < 8; ++i) showEnabled(i, *flags[i]);
}

void BoosterStrip::showEnabled(int booster, bool enabled) {
  if (booster < 0 || booster >= 8) return;
  const size_t at = static_cast<size_t>(booster);
  if (GameObject* bg = disabledBackgrounds[at].get()) bg->setActive(!enabled);
  if (GameObject* count = countTexts[at].get()) count->setActive(enabled);
  if (GameObject* icon = icons[at].get()) engine::TweenEngine::fade(icon, enabled ? 1.0f : 0.3f, 1);
}

void BoosterStrip::HiLightDownToNorm() {
  for (auto& frame : highlights) hide(frame);
}

void BoosterStrip::HiLightIcon(const std::string& pwr) {
  // While the board still moves the booster is armed all the same, but no frame shows.
  if (!BrixRelay::isStabled) return;
  if (pwr == StoreManager::LOLYPOP)
    if (LolipopAnim* hammer = LolipopAnim::Instance()) hammer->ShowInBoard();
  const std::string* names[] = {&StoreManager::LOLYPOP,        &StoreManager::MAGICBALL,  &StoreManager::ROCKET_H,
                                &StoreManager::ROCKET_V,       &StoreManager::CHOCO_PLUS_PWR, &StoreManager::FREESWITCH,
                                &StoreManager::CHOCOGRID,      &StoreManager::COLORCHANGER};
  for (size_t i = 0; i < highlights.size(); ++i)
    if (*names[i] == pwr)
      if (GameObject* frame = highlights[i].get()) frame->setActive(true);
}

void BoosterStrip::animateBooster(float moves) {
  if (noOfboostersUnlocked <= 0) return;
  const int m = wholePart(moves);
  if (m != previousMoves) {
    previousMoves = m;
    randBooster = engine::Random::range(0, std::min(noOfboostersUnlocked, kUnlockable));
    StopAnimating();
  }
  wiggle(randBooster);
}

void BoosterStrip::wiggle(int hint) {
  if (hint < 0 || hint >= kUnlockable) return;
  GameObject* turner = turningObject(icons[kUnlocks[hint].booster]);
  // The goal check asks again every quarter second with the same value: restarting the swing each time
  // would pin the icon near its end angle, so a running swing is left to go on.
  if (!turner || engine::TweenEngine::isTweening(turner, engine::TweenKind::RotateLocal)) return;
  engine::Vector3 to = turner->transform()->localEulerAngles();
  to.z = kWiggleAngle;
  if (hint == 0) to.y = kLollipopTilt;
  engine::TweenEngine::rotateLocal(turner, to, kWiggleTime)
      .setEase(engine::Ease::Linear)
      .setLoop(engine::LoopType::PingPong);
  turning_ = turner;
}

void BoosterStrip::StopAnimating() {
  auto standStraight = [](GameObject* turner) {
    if (!turner) return;
    engine::TweenEngine::stop(turner, engine::TweenKind::RotateLocal);
    turner->transform()->setLocalEulerAngles({0, 0, 0});
  };
  for (const Unlock& u : kUnlocks) standStraight(turningObject(icons[u.booster]));
  standStraight(turning_.get());
  turning_ = nullptr;
}

void BoosterStrip::resetStatics() {
  obj = nullptr;
  for (bool* flag : {&LolyPopEnabled, &MagicStickEnabled, &RocketHEnabled, &RocketVEnabled, &ChacoPlusEnabled,
                     &FreeSwitchEnabled, &ChacoGridEnabled, &ColorChangerEnabled})
    *flag = false;
}
