#include "economy/Dailynew.h"

#include <array>
#include <utility>

#include "economy/Spinit.h"
#include "engine/input/Input.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"

using engine::PlayerPrefs;
using engine::platform::WallClock;

Dailynew::Dailynew() {
  exposeRoutine("NewAcheivement", &Dailynew::NewAcheivement);
  expose("timecompleted", &Dailynew::timecompleted);
}

std::time_t Dailynew::afterMaintime(std::time_t from) const {
  return from + static_cast<std::time_t>(static_cast<double>(maintime) * 3600.0);
}

void Dailynew::start() {
  if (PlayerPrefs::getString(testnew, "").empty()) {
    startRoutine(NewAcheivement());
    PlayerPrefs::setString(testnew, "ok");
    return;
  }
  readStored();
  // The clock stays on: hiding it here would stop every later renewal.
}

void Dailynew::readStored() {
  const std::array<std::pair<const char*, int*>, 7> parts{{{"Hour", &hour},
                                                           {"Minute", &min},
                                                           {"Second", &sec},
                                                           {"newsec", &msec},
                                                           {"Date", &day},
                                                           {"Month", &month},
                                                           {"Year", &year}}};
  for (auto [key, field] : parts) *field = PlayerPrefs::getInt(key, *field);
  test = PlayerPrefs::getString(TEST_KEY, test);
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = min;
  local.tm_sec = sec;
  local.tm_isdst = -1;
  currenttime = std::mktime(&local);
  nexttime = afterMaintime(currenttime);
}

engine::Routine Dailynew::NewAcheivement() {
  currenttime = WallClock::now();
  nexttime = afterMaintime(currenttime);
  std::tm local{};
  localtime_r(&currenttime, &local);
  hour = local.tm_hour;
  min = local.tm_min;
  sec = local.tm_sec;
  msec = 0;
  day = local.tm_mday;
  month = local.tm_mon + 1;
  year = local.tm_year + 1900;
  PlayerPrefs::setInt("Hour", hour);
  PlayerPrefs::setInt("Minute", min);
  PlayerPrefs::setInt("Second", sec);
  PlayerPrefs::setInt("newsec", msec);
  PlayerPrefs::setInt("Date", day);
  PlayerPrefs::setInt("Month", month);
  PlayerPrefs::setInt("Year", year);
  test = "false";
  PlayerPrefs::setString(TEST_KEY, "false");
  co_await engine::wait(0.1f);
}

void Dailynew::update() {
  // An A typed into a text field is a letter, not the clock's key.
  if (engine::Input::getKeyDown(engine::KeyCode::A) && !engine::InputField::keyboardTaken()) startRoutine(NewAcheivement());
  // A renewal waits for a spin under way to stop, so that spin is paid at its own bet.
  if (test == "false" && !Spinit::spinning && WallClock::now() >= nexttime + 1) timecompleted();
}

void Dailynew::timecompleted() {
  PlayerPrefs::setInt(Spinit::SPIN_COUNT_KEY, 0);
  // An open wheel takes the renewal too: its next spin is the free one.
  Spinit::spincount = 0;
  test = "true";
}
