#pragma once
// Local reminder notifications: a text shown by the device at a wall-clock time, scheduled and cancelled by
// id. There is no notification centre here: the stand-in keeps the scheduled reminders (in memory and in
// "local_notifications.json" in the data folder, so they outlive the run as the device's would) and
// shows nothing. Reminders whose time has passed are dropped when the list is next read.
#include <ctime>
#include <string>
#include <vector>

namespace engine::platform {

struct LocalNotification {
  int id = 0;
  std::string text;
  std::time_t fireAt = 0;
  bool operator==(const LocalNotification&) const = default;
};

struct LocalNotifications {
  // Schedules `text` `seconds` from now (wall clock); returns its id (1 or more), or 0 when `seconds` is not
  // positive (nothing is scheduled).
  static int schedule(const std::string& text, int seconds);
  // Removes the reminder of that id; nothing for an unknown id.
  static void cancel(int id);
  // The reminders still due, soonest first.
  static std::vector<LocalNotification> scheduled();
  // Forgets what is in memory (the file stays), as a new run does.
  static void reset();
};

}  // namespace engine::platform
