#pragma once
// The wall clock and the one date-and-time text form the game stores: local time to the second,
// "MM/DD/YYYY HH:MM:SS", which reads back to the same second. The clock can be fixed (tests, replays).
#include <ctime>
#include <optional>
#include <string>

namespace engine::platform {

struct WallClock {
  static std::time_t now();
  static void fix(std::optional<std::time_t> at);
  static std::string localDateText(std::time_t at);
  static std::string nowText() { return localDateText(now()); }
  // Nullopt unless the text is exactly that form and a real date.
  static std::optional<std::time_t> parseLocalDateText(const std::string& text);
};

}  // namespace engine::platform
