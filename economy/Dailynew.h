#pragma once
// The free-spin clock of the coin wheel: a free spin stores its local time; `maintime` hours later the
// next spin is free again. It keeps running (and so keeps renewing) for as long as its object is in the
// scene, and after a restart it renews at once when the renewal came due meanwhile.
#include <ctime>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Dailynew : public engine::Component {
 public:
  static inline const std::string TEST_KEY = "test";

  // Settings: hours between a free spin and the next, and the key of the first-run marker.
  float maintime = 24;
  std::string testnew = "SpinClockStarted";

  // "false" while a renewal is pending.
  std::string test = "true";
  std::time_t currenttime = 0, nexttime = 0;
  int hour = 0, min = 0, sec = 0, msec = 0, day = 1, month = 1, year = 1970;

  Dailynew();

  // Records a free spin now.
  engine::Routine NewAcheivement();
  // The renewal: the next spin is free.
  void timecompleted();

  void start() override;
  void update() override;

 private:
  void readStored();
  std::time_t afterMaintime(std::time_t from) const;
};
