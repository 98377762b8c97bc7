#pragma once
// The coin wheel: the player bets 5 to 20 coins in steps of 5 and spins; the wheel speeds up, slows down
// frame by frame and stops, and the multiplier of the segment under the pointer times the bet is paid.
// One spin after each renewal of the free-spin clock costs nothing and pays as a bet of 5.
// Coins move only through the coin storage (the bet taken, the win added), so coins earned elsewhere while
// the wheel is open are never overwritten by a count read when it opened.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class Spinit : public engine::Component {
 public:
  static inline const std::string SPIN_COUNT_KEY = "SpinCount";
  static constexpr int kMaxSpinCount = 10;
  static constexpr float kTopSpeed = 14;
  static constexpr float kSpeedUp = 0.175f;
  static constexpr float kSlowDown = 0.0552f;

  // Spins since the last renewal (0: the next one is free), the bet, its step, and whether the bet may change.
  static inline int spincount = 0;
  static inline int betAmount = 0;
  static inline int betIncrement = 5;
  static inline bool raisemoney = true;
  // A wheel is turning (from a spin's start to its payout).
  static inline bool spinning = false;

  // Scene references: the wheel that turns and the bet, coins, multiplier and win labels.
  engine::Ref<engine::GameObject> SpinWheel;
  engine::Ref<engine::Text> BetAmount, TotalMoney, GetNo, GetCoins;
  // Settings.
  int minbetamt = 5;
  int maxbetamt = 20;
  int maxparts = 8;

  // The coins shown (read back from the storage after every change), the speed in degrees a frame, the
  // state (0 speeding up, 1 slowing down, 2 at rest) and the last stop's multiplier.
  int totalmoney = 0;
  float speed = 0;
  int rott = 2;
  float multimoney = 0;

  Spinit();

  void initall();
  // The spin button.
  void spin();
  void changebet() { raisemoney = true; }
  void checkhours();
  float getangle(int part) const { return 360.0f / static_cast<float>(maxparts) * static_cast<float>(part); }
  float getangle2(int part) const { return 360.0f / static_cast<float>(maxparts) * static_cast<float>(part + 1); }

  // The win of a stop: the product written as the label shows it ("000" for nothing), and the coins paid.
  static std::string winText(float multiplier, int bet);
  static int winCoins(float multiplier, int bet);
  // A real in its shortest general form ("7.5", "10", "0.5").
  static std::string shortest(float value);

  void awake() override;
  void onEnable() override;
  // A wheel closed while it turns stops where it is and pays, so a bet is never lost.
  void onDisable() override;
  void update() override;

  static void resetStatics();

 private:
  void showBet();
  void turn();
  void stop();
  static int storedCount();
};

// The bet buttons: a step up or down while the bet may change and the free spin is not waiting.
class Buttonplus : public engine::Component {
 public:
  static void raise();
  void onMouseDown() override { raise(); }
};

class Buttonminus : public engine::Component {
 public:
  static void lower();
  void onMouseDown() override { lower(); }
};
