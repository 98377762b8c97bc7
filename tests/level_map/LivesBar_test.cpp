// The map's lives bar beside its heart: full, the word for full shows once (the countdown line under it
// stays empty); short of lives, the count and the time to the next life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/CountTimer.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "shell/services/SETTINGUTILS.h"
#include "support/AssembledGame.h"

namespace {

using harness::AssembledGame;

// The texts the bar shows now.
std::vector<std::string> barTexts() {
  std::vector<std::string> out;
  for (const char* path : {"LivesCanvas/LivesText", "LivesCanvas/TimerText"}) {
    engine::GameObject* g = AssembledGame::object(path);
    if (!g || !g->activeInHierarchy()) continue;
    if (auto* t = g->getComponent<engine::Text>(); t && !t->text.empty()) out.push_back(t->text);
  }
  return out;
}

TEST(LivesBar, FullLivesAreSaidOnce) {
  AssembledGame game;
  ASSERT_TRUE(game.toMap() && game.settleMap());
  game.advance(2);
  const std::vector<std::string> texts = barTexts();
  ASSERT_EQ(texts.size(), 1u) << "the count alone, no countdown under it";
  EXPECT_EQ(texts[0], "已满");
}

TEST(LivesBar, ShortOfLivesItShowsTheCountAndTheCountdown) {
  AssembledGame game(1, [](engine::Engine&) { engine::PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 3); });
  ASSERT_TRUE(game.toMap() && game.settleMap());
  game.advance(2);
  const std::vector<std::string> texts = barTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "3");
  EXPECT_NE(texts[1].find(':'), std::string::npos) << texts[1];
}

}  // namespace
