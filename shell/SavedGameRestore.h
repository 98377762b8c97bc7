#pragma once
// A saved game brought back from the game services: "level_coins_daily" raises the stored progress. Values
// only ever rise, each within its range; text that is short or not numeric changes nothing.
#include <optional>
#include <string>
#include <string_view>

struct SavedGameRestore {
  // A purse no honest run reaches; a saved game claiming more is held to it.
  static constexpr int kMaxCoins = 10'000'000;
  // The language key of the message shown after a restore.
  static constexpr const char* kRestoredKey = "gprestored";

  struct Values {
    int level = 0;
    int coins = 0;
    int daily = 0;
  };

  // The three numbers, or none when the text has fewer than three parts or one of them is not a whole
  // number. Parts after the third are ignored.
  static std::optional<Values> parse(std::string_view text);
  // Raises the stored values toward the saved ones, levels held to totalLevels (when known) and coins to
  // kMaxCoins. The coins only when the saved game is newer than the device's progress: an older one would
  // give back coins spent since. False (nothing written, no message due) when the text did not parse.
  static bool apply(std::string_view text, int totalLevels, bool takeCoins = true);
};
