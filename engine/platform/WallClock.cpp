/*
 * Reads the system clock, or a pinned time while one is set, and converts times to and from a
 * fixed 19-character local date text. The pinned time sits in one function-local static that now()
 * consults before the system clock. Parsing first proves the layout, then lets mktime judge
 * whether the date exists.
 */
#include "engine/platform/WallClock.h"

#include <cstdio>

namespace engine::platform {

namespace {
std::optional<std::time_t>& fixed() {
  static std::optional<std::time_t> at;
  return at;
}
}  // namespace

std::time_t WallClock::now() { return fixed() ? *fixed() : std::time(nullptr); }
void WallClock::fix(std::optional<std::time_t> at) { fixed() = at; }

std::string WallClock::localDateText(std::time_t at) {
  std::tm tm{};
  localtime_r(&at, &tm);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::optional<std::time_t> WallClock::parseLocalDateText(const std::string& text) {
  if (text.size() != 19) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool sep = i == 2 || i == 5 || i == 10 || i == 13 || i == 16;
    const char want = i == 10 ? ' ' : (i == 13 || i == 16) ? ':' : '/';
    // Only digits remain outside the separators after this check, so std::stoi below can't throw.
    if (sep ? c != want : (c < '0' || c > '9')) return std::nullopt;
  }
  auto num = [&](size_t at, size_t n) { return std::stoi(text.substr(at, n)); };
  std::tm tm{};
  tm.tm_mon = num(0, 2) - 1;
  tm.tm_mday = num(3, 2);
  tm.tm_year = num(6, 4) - 1900;
  tm.tm_hour = num(11, 2);
  tm.tm_min = num(14, 2);
  tm.tm_sec = num(17, 2);
  // Makes mktime work out daylight saving itself; 0 would read summer times as standard time.
  tm.tm_isdst = -1;
  // Kept because mktime rewrites tm: 02/30/2023 comes back as 03/02/2023, and the comparison
  // rejects it. An hour of 24 or more is caught through the changed day.
  const std::tm asked = tm;
  const std::time_t t = std::mktime(&tm);
  // mktime normalises out-of-range fields: a text that is not a real date does not survive that.
  if (t == -1 || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday || tm.tm_year != asked.tm_year ||
      tm.tm_min != asked.tm_min || tm.tm_sec != asked.tm_sec)
    return std::nullopt;
  return t;
}

}  // namespace engine::platform
