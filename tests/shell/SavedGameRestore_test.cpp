// Restoring a saved game raises progress within its ranges and never writes from malformed text.
#include "shell/SavedGameRestore.h"

#include <gtest/gtest.h>

#include "economy/counts/StoreManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/services/languageSetup.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

// Seeds three saved numbers, hands a text to SavedGameRestore::apply and compares both its answer
// and what PlayerPrefs holds afterwards. A Stored value lists level, coins and daily in that
// order; store() and stored() write and read them under the same keys. One harness serves the
// whole table, so each case has to seed its own numbers before apply runs.
struct Stored {
  int level, coins, daily;
  bool operator==(const Stored&) const = default;
};

Stored stored() {
  // A missing key reads as 1, so this cannot tell an absent value from a stored 1.
  return {PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 1), PlayerPrefs::getInt(StoreManager::KEY_COINS, 1),
          PlayerPrefs::getInt(StoreManager::levelsUnlockedDaillyChallenge, 1)};
}

void store(Stored s) {
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, s.level);
  PlayerPrefs::setInt(StoreManager::KEY_COINS, s.coins);
  PlayerPrefs::setInt(StoreManager::levelsUnlockedDaillyChallenge, s.daily);
}

TEST(SavedGameRestore, RaisesEachValueWithinItsRange) {
  harness::Harness h;
  struct Case {
    const char* text;
    Stored before;
    int total;
    bool accepted;
    Stored after;
  };
  // The text reads level_coins_daily, and a smaller number leaves the stored one alone: 12 against
  // 20 keeps 20, while 500 replaces 100. The total caps both level fields, so 900 with a total of
  // 300 gives 300.
  const Case cases[] = {
      {"12_500_3", {20, 100, 1}, 100, true, {20, 500, 3}},
      {"12_500_3_extra_parts", {1, 1, 1}, 100, true, {12, 500, 3}},
      {"900_5_900", {20, 100, 1}, 300, true, {300, 100, 300}},
      {"5_2000000000_1", {1, 100, 1}, 100, true, {5, SavedGameRestore::kMaxCoins, 1}},
      {"-4_-50_0", {1, 100, 1}, 100, true, {1, 100, 1}},
      {"12_500", {20, 100, 1}, 100, false, {20, 100, 1}},
      {"x_900_9", {1, 1, 1}, 100, false, {1, 1, 1}},
      {"12_5a0_3", {1, 1, 1}, 100, false, {1, 1, 1}},
      {"12__3", {1, 1, 1}, 100, false, {1, 1, 1}},
      {"", {1, 1, 1}, 100, false, {1, 1, 1}},
      {"12_500_3", {1, 1, 1}, 0, true, {12, 500, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    store(c.before);
    EXPECT_EQ(SavedGameRestore::apply(c.text, c.total), c.accepted);
    EXPECT_EQ(stored(), c.after);
  }
}

TEST(SavedGameRestore, TheMessageIsInTheLanguageTable) {
  harness::Harness h;
  languageSetup* lang = languageSetup::ensure();
  for (const char* language : {"english", "chinese"}) {
    lang->setLanguage(language);
    EXPECT_FALSE(lang->getTxtFromXml(SavedGameRestore::kRestoredKey).empty()) << language;
  }
  languageSetup::resetStatics();
}

}  // namespace
