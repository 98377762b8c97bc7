/*
 * Converts int and text vectors to and from JSON text held in string preferences. Reads go through
 * decode, which accepts or refuses the array as a whole, and the getters then turn a refusal into
 * an empty vector or into default copies. Writes encode first and then hand one string to
 * PlayerPrefs, so nothing is cached here and saving is left to that store.
 */
#include "engine/prefs/ArrayPrefs.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

using Json = nlohmann::json;

void warnUnreadable(const std::string& key, const char* what) {
  log::warning("ArrayPrefs: '" + key + "' does not hold a JSON " + what + " array; reading it as absent");
}

// The unsigned case must come first: 18446744073709551615 read as int64 would wrap to -1 and pass
// the range check. Fractional forms such as 1.0 are refused too.
bool isInt(const Json& element) {
  if (element.is_number_unsigned()) return element.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
  if (!element.is_number_integer()) return false;
  const auto value = element.get<std::int64_t>();
  return value >= INT_MIN && value <= INT_MAX;
}

bool isText(const Json& element) { return element.is_string(); }

// Reads the key as an array whose elements all pass `accepts`; nullopt when absent or unreadable.
template <class T>
std::optional<std::vector<T>> decode(const std::string& key, bool (*accepts)(const Json&), const char* what) {
  if (!PlayerPrefs::hasKey(key)) return std::nullopt;
  // A stored int or float reads as "" here, which is no array either.
  const Json parsed = Json::parse(PlayerPrefs::getString(key), nullptr, /*allow_exceptions=*/false);
  const auto bad = [&](const Json& element) { return !accepts(element); };
  // Malformed text parses to a discarded value, which is not an array, so it is caught here. "[]"
  // passes and counts as present.
  if (!parsed.is_array() || std::any_of(parsed.begin(), parsed.end(), bad)) {
    warnUnreadable(key, what);
    return std::nullopt;
  }
  return parsed.get<std::vector<T>>();
}

template <class T>
std::vector<T> orDefault(std::optional<std::vector<T>> stored, const T& defaultValue, int size) {
  if (stored) return std::move(*stored);
  // A negative size cast directly to size_t would ask for an enormous vector, so it is clamped to
  // 0.
  return std::vector<T>(static_cast<std::size_t>(size > 0 ? size : 0), defaultValue);
}

std::string encodeText(const std::string& key, const Json& array) {
  // The strict dump throws on invalid UTF-8; the fallback keeps the same compact layout.
  try {
    return array.dump();
  } catch (const Json::type_error&) {
    log::warning("ArrayPrefs: '" + key + "' has text that is not UTF-8; storing U+FFFD in its place");
    return array.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace

// The JSON text of the ints, written straight out: a first run stores a score for every level, and building
// a JSON value of them first cost ten times more.
std::string ArrayPrefs::encodeInts(const std::vector<int>& values) {
  std::string text;
  // Exact for one-digit values plus one spare character: {7,8} reserves 6 and writes 5. Longer
  // numbers make the string grow.
  text.reserve(2 + values.size() * 2);
  text += '[';
  // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char digits[16];
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) text += ',';
    const auto end = std::to_chars(digits, digits + sizeof digits, values[i]).ptr;
    text.append(digits, end);
  }
  text += ']';
  return text;
}

std::vector<int> ArrayPrefs::getIntArray(const std::string& key) {
  return decode<int>(key, isInt, "int").value_or(std::vector<int>{});
}

std::vector<int> ArrayPrefs::getIntArray(const std::string& key, int defaultValue, int size) {
  return orDefault(decode<int>(key, isInt, "int"), defaultValue, size);
}

void ArrayPrefs::setIntArray(const std::string& key, const std::vector<int>& values) {
  // Equal arrays encode to equal text, which PlayerPrefs ignores without marking the key dirty.
  PlayerPrefs::setString(key, encodeInts(values));
}

std::vector<std::string> ArrayPrefs::getStringArray(const std::string& key) {
  return decode<std::string>(key, isText, "text").value_or(std::vector<std::string>{});
}

std::vector<std::string> ArrayPrefs::getStringArray(const std::string& key, const std::string& defaultValue,
                                                    int size) {
  return orDefault(decode<std::string>(key, isText, "text"), defaultValue, size);
}

void ArrayPrefs::setStringArray(const std::string& key, const std::vector<std::string>& values) {
  PlayerPrefs::setString(key, encodeText(key, Json(values)));
}

}  // namespace engine
