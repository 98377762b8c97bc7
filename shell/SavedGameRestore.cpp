/*
 * Splits a saved-game string into three numbers, then bounds each one and writes it only where it
 * exceeds the stored value.
 */
#include "shell/SavedGameRestore.h"

#include <algorithm>
#include <charconv>

#include "economy/counts/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

std::optional<int> wholeNumber(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it can't use, so the end check refuses "12a"; ec
  // refuses a number too large for int.
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

void raise(const std::string& key, int saved, int lo, int hi) {
  // std::clamp needs lo <= hi. The max keeps that true when the cap falls below lo, as with a
  // saved level of -5 and no known total.
  int bounded = std::clamp(saved, lo, std::max(lo, hi));
  if (PlayerPrefs::getInt(key, 1) < bounded) PlayerPrefs::setInt(key, bounded);
}

}  // namespace

std::optional<SavedGameRestore::Values> SavedGameRestore::parse(std::string_view text) {
  std::string_view parts[3];
  for (int i = 0; i < 3; ++i) {
    size_t cut = text.find('_');
    // "12_340_5" passes; "12_340" has no second separator at i = 1 and is refused.
    if (cut == std::string_view::npos && i < 2) return std::nullopt;
    parts[i] = text.substr(0, cut);
    text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
  }
  auto l = wholeNumber(parts[0]), c = wholeNumber(parts[1]), d = wholeNumber(parts[2]);
  if (!l || !c || !d) return std::nullopt;
  return Values{*l, *c, *d};
}

bool SavedGameRestore::apply(std::string_view text, int totalLevels, bool takeCoins) {
  std::optional<Values> v = parse(text);
  if (!v) {
    engine::log::warning("saved game: not in the level_coins_daily form; nothing restored");
    return false;
  }
  int levelCap = totalLevels > 0 ? totalLevels : v->level;
  // With 30 levels, a saved 40 is held to 30 and replaces a stored 12, while a saved 8 changes
  // nothing.
  raise(StoreManager::levelsUnlockedStr, v->level, 1, levelCap);
  if (takeCoins) raise(StoreManager::KEY_COINS, v->coins, 0, kMaxCoins);
  raise(StoreManager::levelsUnlockedDaillyChallenge, v->daily, 1, totalLevels > 0 ? totalLevels : v->daily);
  return true;
}
