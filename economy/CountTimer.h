#pragma once
// The lives clock: one persistent object that keeps the life count (0 to 5) in step with "GameLifes",
// credits the lives earned while the game was away (one every 900 s of wall-clock time), ticks twice a
// second while lives are missing, and tells the lives labels the seconds to the next life and the count.
#include <ctime>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class CountTimer : public engine::Component {
 public:
  static constexpr int MAX_NO_OF_LIVES = 5;
  static constexpr int TimeToGetLife = 900;
  static inline const std::string COUNTER_TIME = "CounterTime";
  static inline const std::string GIVEN_LIVES = "GivenLives";

  // Whole seconds left until the next life.
  static inline engine::Event<int> UpdateTimerTextsEvent;
  // The life count after lives were added.
  static inline engine::Event<int> UpdateLivesTextEvent;

  CountTimer();

  // The registered clock, else one found among the loaded objects, else a new persistent object.
  static CountTimer* Instance();

  // Loads the count, credits the time away and starts the tick.
  void SetDefaults();
  // Takes one life after a failed level unless lives are unlimited.
  void DecreaseLive();
  // Spends one life; leaving full starts the period and the tick.
  void StartTimer();
  // Adds lives (clamped to 0..5), stores them and raises UpdateLivesTextEvent.
  void AddLives(int addLives);
  // The free-game reward: two lives.
  void AddLives();
  // The tick: grants at most one life and raises UpdateTimerTextsEvent.
  void GetTimeDifference();

  // The seconds to the next life as last computed.
  int secondsLeft() const { return static_cast<int>(TimeDifference); }
  std::time_t counterTime() const { return CounterTime; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void reload();
  void storeLives(int lives);
  void storeCounterTime(std::time_t at);
  void startTick();

  std::time_t CounterTime = 0;
  long long TimeDifference = 0;
  static inline engine::Ref<CountTimer> instance_;
};
