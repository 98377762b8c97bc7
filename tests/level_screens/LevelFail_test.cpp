// The level-fail page's score and life images.
#include "level_screens/LevelFail.h"

#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/services/commonData.h"
#include "support/Harness.h"

namespace {

// Default stream output would turn 12345678 into 1.23457e+07. The text is rounded, so 2.6 gives 3,
// unlike the best score, which is truncated. A negative score shows as 0.
TEST(LevelFailScore, IsAWholeNumberNeverInExponentForm) {
  const std::pair<double, const char*> cases[] = {
      {1500, "1500"}, {0, "0"}, {12345678, "12345678"}, {98765432.0f, "98765432"}, {2.6, "3"}, {-5, "0"}};
  for (auto [score, text] : cases) EXPECT_EQ(LevelFail::scoreText(score), text) << score;
}

// With 3 lives stored, the first three images are opaque and the last two are at half alpha.
TEST(LevelFailPage, ShowsTheScoreAndTheLivesLeftAfterTheLoss) {
  harness::Harness h;
  commonData::isPopupOpened = false;
  engine::PlayerPrefs::setInt(SETTINGUTILS::LIVES_KEY, 3);
  GameManager::score = 24000000;
  engine::GameObject* root = engine::GameObject::create("LevelFail");
  auto* page = root->addComponent<LevelFail>();
  page->Score = engine::GameObject::create("Score")->addComponent<engine::Text>();
  for (int i = 0; i < 5; ++i) page->Lives.push_back(engine::GameObject::create("Life")->addComponent<engine::Image>());
  // The page fills itself when its object becomes active. It is switched off and on again so that
  // this happens with the score text and the five life images assigned.
  root->setActive(false);
  commonData::isPopupOpened = false;  // made active, it opened once already
  root->setActive(true);
  EXPECT_EQ(page->Score->text, "24000000");
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(page->Lives[static_cast<size_t>(i)]->color.a, i < 3 ? 1.0f : 0.5f) << i;
  // Both statics outlive the test, so they are put back for the tests that follow.
  GameManager::score = 0;
  commonData::isPopupOpened = false;
}

}  // namespace
