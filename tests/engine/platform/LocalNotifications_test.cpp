/*
 * Notifications are kept in a JSON file in the data folder, and these checks cover reading it,
 * adding and cancelling under a fixed clock.
 */
#include "engine/platform/LocalNotifications.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/WallClock.h"
#include "support/Harness.h"

using engine::platform::LocalNotification;
using engine::platform::LocalNotifications;
using engine::platform::WallClock;

TEST(LocalNotifications, AStoredFileIsReadBackSkippingWhatIsDamagedOrPast) {
  harness::Harness h;
  // With the time held at 1000, an entry for 999 has passed and one for 1500 is still due.
  WallClock::fix(1000);
  struct Case {
    const char* what;
    const char* file;
    std::vector<LocalNotification> due;
  };
  const Case cases[] = {
      {"not json", "{{{", {}},
      {"not a list", R"({"id":1})", {}},
      {"bad entries skipped",
       R"([{"id":"1","text":"a","fireAt":2000},{"id":2,"text":5,"fireAt":2000},{"id":0,"text":"z","fireAt":2000},
          {"id":3,"text":"ok","fireAt":2000}, 7])",
       {{3, "ok", 2000}}},
      {"passed ones dropped, soonest first",
       R"([{"id":1,"text":"late","fireAt":3000},{"id":2,"text":"gone","fireAt":999},{"id":4,"text":"soon","fireAt":1500}])",
       {{4, "soon", 1500}, {1, "late", 3000}}},
  };
  for (const auto& c : cases) {
    // Forgets the list in memory, so that scheduled() reads the file written next.
    LocalNotifications::reset();
    std::ofstream(h.dataFolder() / "local_notifications.json", std::ios::trunc) << c.file;
    EXPECT_EQ(LocalNotifications::scheduled(), c.due) << c.what;
  }
  // New ids follow the highest kept.
  EXPECT_EQ(LocalNotifications::schedule("next", 60), 5);
  // A negative delay schedules nothing and gives 0, which is no valid id.
  EXPECT_EQ(LocalNotifications::schedule("never", -1), 0);
  LocalNotifications::cancel(4);
  LocalNotifications::reset();
  auto after = LocalNotifications::scheduled();
  ASSERT_EQ(after.size(), 2u) << "kept in the file";
  // 1000 + 60 is 1060, which sorts before the remaining entry at 3000.
  EXPECT_EQ(after[0], (LocalNotification{5, "next", 1060}));
}
