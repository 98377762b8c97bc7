/*
 * Runs the coin wheel as a small state machine on rott, stepped once per update(). spin() takes
 * the bet and starts the turn, turn() changes the speed until it runs out, and stop() reads the
 * multiplier from Calc and pays. The spin count in the preferences decides whether a spin is free,
 * and showBet() keeps the bet within its limits.
 */
#include "economy/Spinit.h"

#include <algorithm>
#include <cmath>

#include "economy/Calc.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

using engine::PlayerPrefs;

namespace {
void show(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}
}  // namespace

Spinit::Spinit() {
  expose("changebet", &Spinit::changebet);
  expose("spin", &Spinit::spin);
}

void Spinit::awake() { initall(); }
void Spinit::onEnable() { initall(); }

void Spinit::onDisable() {
  // Must run before the next onEnable(), whose initall() clears the bet and the speed.
  if (rott != 2) stop();
}

// With nothing stored yet the static count is the answer; it starts at 0, so the first spin is
// free.
int Spinit::storedCount() { return PlayerPrefs::getInt(SPIN_COUNT_KEY, spincount); }

void Spinit::initall() {
  raisemoney = true;
  totalmoney = StoreManager::SHOWCOINS();
  betAmount = 0;
  betIncrement = 5;
  spincount = storedCount();
  if (engine::GameObject* wheel = SpinWheel.get()) wheel->transform()->setLocalEulerAngles({0, 0, 0});
  rott = 2;
  speed = 0;
  spinning = false;
  show(BetAmount, storedCount() <= 0 ? "Free" : std::to_string(betAmount));
  show(TotalMoney, std::to_string(totalmoney));
  show(GetNo, "?");
}

void Spinit::update() {
  showBet();
  turn();
}

void Spinit::showBet() {
  const int stored = storedCount();
  if (stored <= 0) {
    show(BetAmount, "Free");
    return;
  }
  spincount = stored;
  // The buttons may step past the limits; 25 becomes 20 and 0 becomes 5 here. The inner max keeps
  // the upper bound from falling below the lower, which clamp requires.
  betAmount = std::clamp(betAmount, minbetamt, std::max(minbetamt, maxbetamt));
  show(TotalMoney, std::to_string(totalmoney));
  show(BetAmount, std::to_string(betAmount));
}

void Spinit::turn() {
  engine::GameObject* wheel = SpinWheel.get();
  auto rotate = [&] {
    if (!wheel) return;
    engine::Vector3 e = wheel->transform()->localEulerAngles();
    e.z = std::fmod(e.z - speed, 360.0f);
    wheel->transform()->setLocalEulerAngles(e);
  };
  // From a speed of 5, 52 frames of 0.175 reach 14.1, then 256 frames of 0.0552 bring it to zero
  // or below. The frame that reaches the top speed also runs the slowing step.
  if (rott == 0) {
    rotate();
    speed += kSpeedUp;
    if (speed >= kTopSpeed) rott = 1;
  }
  if (rott == 1) {
    rotate();
    speed -= kSlowDown;
  }
  if (speed <= 0 && rott != 2) stop();
}

std::string Spinit::shortest(float value) { return engine::shortNumber(static_cast<double>(value)); }

std::string Spinit::winText(float multiplier, int bet) {
  const float won = multiplier * static_cast<float>(bet);
  return won == 0 ? "000" : " " + shortest(won);
}

int Spinit::winCoins(float multiplier, int bet) {
  // Fractions are dropped: 0.5 times a bet of 5 pays 2 coins.
  return static_cast<int>(std::trunc(multiplier * static_cast<float>(bet)));
}

void Spinit::stop() {
  spinning = false;
  speed = 0;
  rott = 2;
  // A count of 1 or less here means the free spin. It began with a bet of 0, which showBet()
  // raised to the minimum once the count was stored, and so it pays as the smallest bet.
  if (spincount <= 1 && betAmount != 0) betAmount = minbetamt;
  Calc* geometry = Calc::obj.get();
  // Read only now that the wheel is at rest. Without a Calc the multiplier is 0 and nothing is
  // paid.
  multimoney = geometry ? geometry->getvalues() : 0;
  // The win is added to what the storage holds now: coins gained during the spin stay.
  if (const int won = winCoins(multimoney, betAmount); won > 0) StoreManager::AddCoins(won);
  totalmoney = StoreManager::SHOWCOINS();
  show(GetCoins, winText(multimoney, betAmount));
  show(GetNo, shortest(multimoney));
  show(TotalMoney, std::to_string(totalmoney));
  // The bet stays locked for another half second after the payout.
  invoke("changebet", 0.5f);
}

void Spinit::spin() {
  // Sent before the count rises below, while 0 still marks the spin as free. It starts at the
  // parent because the clock sits above the panel.
  if (spincount == 0) {
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->sendMessageUpwards("NewAcheivement", {}, false);
  }
  if (rott == 2) {
    // The free spin takes no bet, whatever the bet was before the renewal.
    if (spincount == 0) betAmount = 0;
    // The bet is taken from the stored coins only when they cover it.
    const bool paid = betAmount <= 0 || StoreManager::CHECK_COINS_AND_DEDUCT(betAmount);
    if (paid) {
      raisemoney = false;
      // Only zero or not zero matters for a free spin, so the count can stop at kMaxSpinCount.
      spincount = std::min(spincount + 1, kMaxSpinCount);
      PlayerPrefs::setInt(SPIN_COUNT_KEY, spincount);
      show(BetAmount, std::to_string(betAmount));
      speed = engine::Random::range(4.0f, 8.0f) + 1;
      rott = 0;
      spinning = true;
    }
  }
  // Also reached when the coins do not cover the bet: the wheel stays at rest and only the labels
  // change.
  totalmoney = StoreManager::SHOWCOINS();
  show(TotalMoney, std::to_string(totalmoney));
  show(GetNo, "?");
  show(GetCoins, " ??");
}

void Spinit::checkhours() { PlayerPrefs::setInt(SPIN_COUNT_KEY, 0); }

void Spinit::resetStatics() {
  spincount = 0;
  betAmount = 0;
  betIncrement = 5;
  raisemoney = true;
  spinning = false;
}

void Buttonplus::raise() {
  // No limit is checked here; showBet() corrects the bet on a later update.
  if (Spinit::raisemoney && Spinit::spincount != 0) Spinit::betAmount += Spinit::betIncrement;
}

void Buttonminus::lower() {
  if (Spinit::raisemoney && Spinit::spincount != 0) Spinit::betAmount -= Spinit::betIncrement;
}
