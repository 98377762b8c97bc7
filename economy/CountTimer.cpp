#include "economy/CountTimer.h"

#include <algorithm>

#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/GameConfigs2015.h"
#include "shell/services/SETTINGUTILS.h"
#include "social/InitializeParseUser.h"

using engine::PlayerPrefs;
using engine::platform::WallClock;

namespace {

constexpr float kTickSeconds = 0.5f;

// A date key that is absent or cannot be read counts as now.
std::time_t storedDate(const std::string& key, std::time_t now) {
  if (!PlayerPrefs::hasKey(key)) return now;
  return WallClock::parseLocalDateText(PlayerPrefs::getString(key)).value_or(now);
}

}  // namespace

CountTimer::CountTimer() { expose("GetTimeDifference", &CountTimer::GetTimeDifference); }

CountTimer* CountTimer::Instance() {
  if (instance_) return instance_.get();
  if (auto* found = engine::GameObject::findObjectOfType<CountTimer>(true)) {
    instance_ = found;
    return found;
  }
  engine::GameObject* holder = engine::GameObject::create("CountTimer");
  engine::dontDestroyOnLoad(holder);
  instance_ = holder->addComponent<CountTimer>();
  return instance_.get();
}

void CountTimer::awake() {
  if (!instance_) instance_ = this;
  if (!transform()->parent()) engine::dontDestroyOnLoad(gameObject());
}

void CountTimer::onEnable() { GameConfigs2015::ClaimedSuccessEvent.add<CountTimer>(this, &CountTimer::AddLives); }

void CountTimer::onDisable() {
  GameConfigs2015::ClaimedSuccessEvent.remove<CountTimer>(this, &CountTimer::AddLives);
}

void CountTimer::onDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void CountTimer::reload() {
  // The count in memory may be stale (a scene without a lives label never loaded it); the key holds.
  StoreManager::NoOfLives =
      std::clamp(PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, MAX_NO_OF_LIVES), 0, MAX_NO_OF_LIVES);
}

void CountTimer::storeLives(int lives) {
  StoreManager::NoOfLives = std::clamp(lives, 0, MAX_NO_OF_LIVES);
  // Reaches the disk at the end of the frame, together with the period start that goes with the count.
  PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, StoreManager::NoOfLives);
}

void CountTimer::storeCounterTime(std::time_t at) {
  CounterTime = at;
  PlayerPrefs::setString(COUNTER_TIME, WallClock::localDateText(at));
}

void CountTimer::startTick() {
  // A second schedule would only tick twice as often; one is enough.
  cancelInvoke("GetTimeDifference");
  invokeRepeating("GetTimeDifference", 0, kTickSeconds);
}

void CountTimer::SetDefaults() {
  if (!PlayerPrefs::hasKey(SETTINGUTILS::LIVES_KEY)) PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, MAX_NO_OF_LIVES);
  reload();
  const std::time_t now = WallClock::now();
  CounterTime = storedDate(COUNTER_TIME, now);
  if (StoreManager::NoOfLives <= MAX_NO_OF_LIVES - 1) {
    // A period start in the future means the clock was set back: that is no time away, never a debt.
    const long long away = std::max<long long>(0, static_cast<long long>(now - CounterTime));
    const long long remainder = away % TimeToGetLife;
    storeLives(StoreManager::NoOfLives + static_cast<int>(away / TimeToGetLife));
    // The part of a period already run counts toward the next life.
    storeCounterTime(now - remainder);
    TimeDifference = TimeToGetLife - remainder;
  }
  startTick();
}

void CountTimer::GetTimeDifference() {
  if (StoreManager::NoOfLives >= MAX_NO_OF_LIVES) {
    UpdateTimerTextsEvent.raise(static_cast<int>(TimeDifference));
    cancelInvoke("GetTimeDifference");
    return;
  }
  const std::time_t now = WallClock::now();
  // The clock set back while running: the period restarts now rather than lasting longer than 900 s.
  if (CounterTime > now) storeCounterTime(now);
  TimeDifference = static_cast<long long>(CounterTime + TimeToGetLife - now);
  if (TimeDifference <= 0) {
    storeLives(StoreManager::NoOfLives + 1);
    storeCounterTime(now);
    TimeDifference = TimeToGetLife;
  }
  UpdateTimerTextsEvent.raise(static_cast<int>(TimeDifference));
}

void CountTimer::DecreaseLive() {
  const std::time_t now = WallClock::now();
  if (PlayerPrefs::hasKey(StoreManager::PURCHASE_UNLIMITEDLIVES)) {
    const std::time_t since = storedDate(StoreManager::PURCHASE_UNLIMITEDLIVES, now);
    if ((now - since) / (24 * 60 * 60) <= 0) {
      // The count and its key stay in step, so a label reading either sees full lives.
      storeLives(MAX_NO_OF_LIVES);
      return;
    }
    PlayerPrefs::deleteKey(StoreManager::PURCHASE_UNLIMITEDLIVES);
  }
  if (PlayerPrefs::hasKey(GIVEN_LIVES)) return;
  StartTimer();
}

void CountTimer::StartTimer() {
  reload();
  const int lives = StoreManager::NoOfLives - 1;
  if (lives == MAX_NO_OF_LIVES - 1) {
    storeCounterTime(WallClock::now());
    TimeDifference = TimeToGetLife;
    StoreManager::NoOfLives = lives;
    startTick();
  }
  storeLives(lives);
}

void CountTimer::AddLives(int addLives) {
  reload();
  storeLives(StoreManager::NoOfLives + addLives);
  UpdateLivesTextEvent.raise(StoreManager::NoOfLives);
}

void CountTimer::AddLives() {
  InitializeParseUser::storeAnlyticsData("claims");
  AddLives(2);
}

void CountTimer::resetStatics() {
  UpdateTimerTextsEvent.clear();
  UpdateLivesTextEvent.clear();
  instance_ = nullptr;
}
