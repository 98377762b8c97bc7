// The celebration banner in the InGame scene: its timeline, the tint of the board in play and the boy's dance.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "effects/BoyAnimController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "goals/BoomEffect.h"
#include "level_screens/PopUpNavigator.h"
#include "shell/services/BGSoundManager.h"

using engine::GameObject;

namespace {

// These statics outlive the scene's objects, so they are cleared both before a board is opened and
// after it is torn down; otherwise one test's banner, music or boy would be found by the next.
void resetBannerStatics() {
  BoomEffect::resetStatics();
  BGSoundManager::resetStatics();
  BoyAnimController::resetStatics();
  PopUpNavigator::resetStatics();
  WinningConditions::resetEndOfLevelStatics();
}

struct Banner : ::testing::Test {
  std::unique_ptr<kit::BoardRun> run;
  BoomEffect* boom = nullptr;

  // The old run is destroyed before the statics are cleared, and the new one is built only
  // afterwards, so a test may call this several times and start from the same state each time.
  void open(int builtInLevel = 1) {
    run.reset();
    resetBannerStatics();
    run = std::make_unique<kit::BoardRun>(builtInLevel);
    boom = BoomEffect::Instance();
    ASSERT_NE(boom, nullptr) << "the scene has its banner";
    // Past the level's opening: the goal hint has come and gone over the same tint, the music is up.
    run->h().advance(6);
  }
  void TearDown() override {
    run.reset();
    resetBannerStatics();
  }
  // The banner's celebration run as the end of the level runs it: a routine of the goal checker.
  void show(float waitTime = 0) {
    WinningConditions* wc = WinningConditions::inPlay();
    // If the checker in play sits on an inactive object, board 0's checker runs the routine in its
    // place.
    if (wc && !wc->gameObject()->activeInHierarchy()) wc = MultiGameManager::mee->GmWConditionsList[0].get();
    ASSERT_NE(wc, nullptr);
    wc->startRoutine(boom->Show(waitTime));
  }
  static float alpha(GameObject* g) { return g->getComponent<engine::SpriteRenderer>()->color.a; }
  static engine::Vector3 local(const engine::Ref<GameObject>& g) { return g->transform()->localPosition(); }
  static float music() { return BGSoundManager::Instance()->source()->volume; }
  // A tint of its own for a goal checker, as the scene gives its board one.
  static GameObject* tintFor(WinningConditions& wc, const std::string& name) {
    auto* g = GameObject::create(name);
    // The tint starts black and fully clear at scale 1, so a tint the banner never touches can be
    // told by alpha 0 and scale 1.
    g->addComponent<engine::SpriteRenderer>()->color = {0, 0, 0, 0};
    wc.TargetTint = g;
    return g;
  }
};

TEST_F(Banner, IsHiddenUntilShownThenFliesInHoversAndLeaves) {
  open();
  EXPECT_FALSE(boom->gameObject()->activeSelf());
  GameObject* tint = BoomEffect::tint();
  ASSERT_NE(tint, nullptr) << "the scene gives the board a tint";
  const engine::Vector3 start = local(boom->crushEffect);
  const float before = music();
  ASSERT_GT(before, 0.5f);
  show();
  EXPECT_TRUE(boom->gameObject()->activeSelf());
  // An out-expo fade leaves 2^(-10t) of the way to go. At 0.1 s of 0.3 s that is 2^(-3.3), about a
  // tenth of the volume, well under the quarter allowed here.
  run->h().advance(0.1);
  EXPECT_LT(music(), before * 0.25f) << "a third of the way in, an out-expo fade is nearly down";
  run->h().advance(0.25);
  EXPECT_FLOAT_EQ(music(), 0) << "the music fades out in 0.3 s";
  EXPECT_EQ(local(boom->crushEffect), start) << "the banner waits half a second";
  EXPECT_TRUE(boom->particleCam->activeSelf());
  EXPECT_NEAR(tint->transform()->localScale().x, 5, 1e-4);
  // The clock now stands at 0.1 + 0.25 + 0.3 = 0.65 s, just past the 0.6 s at which the tint is
  // fully dark.
  run->h().advance(0.3);
  EXPECT_NEAR(alpha(tint), 0.6f, 0.02f) << "darkened after 0.1 s + 0.5 s";
  run->h().advance(0.5);  // 1.15 s: arrived
  EXPECT_NEAR(local(boom->crushEffect).x, BoomEffect::kHoverX, 1e-3);
  EXPECT_NEAR(local(boom->crushEffect).y, BoomEffect::kHoverY, 1e-3);
  EXPECT_NEAR(boom->crushGlowImg->transform()->localScale().x, 130, 1e-3);
  for (const auto& p : boom->LevelCompleteParticles) EXPECT_TRUE(p->activeSelf());
  EXPECT_FALSE(boom->crushParticleEffect->activeSelf()) << "the hover's particles come a second after";
  run->h().advance(0.5);  // 1.65 s
  EXPECT_TRUE(boom->crushParticleEffect->activeSelf());
  run->h().advance(2.3);  // 3.95 s: still hovering
  EXPECT_NEAR(local(boom->crushEffect).y, BoomEffect::kHoverY, 1e-3);
  run->h().advance(0.8);  // 4.75 s: gone
  EXPECT_NEAR(local(boom->crushEffect).x, BoomEffect::kExitX, 1e-3);
  EXPECT_NEAR(local(boom->crushEffect).y, BoomEffect::kExitY, 1e-3);
  EXPECT_NEAR(alpha(tint), 0, 1e-3);
  EXPECT_NEAR(tint->transform()->localScale().x, 0, 1e-4);
  EXPECT_NEAR(boom->crushGlowImg->transform()->localScale().x, 0, 1e-4);
  for (const auto& p : boom->LevelCompleteParticles) EXPECT_FALSE(p->activeSelf());
  EXPECT_TRUE(boom->gameObject()->activeSelf()) << "the banner's object stays shown";
  EXPECT_TRUE(boom->crushParticleEffect->activeSelf());
  EXPECT_FLOAT_EQ(music(), 0) << "the result raises the music again, not the banner";
}

// The wait delays the banner but not the fade: at 0.35 s the music is already silent while the
// particle camera is off, and at 2.05 s, just past the two seconds, the camera is on.
TEST_F(Banner, AWaitFadesTheMusicAtOnceAndStartsTheBannerLater) {
  open();
  show(2);
  run->h().advance(0.35);
  EXPECT_FLOAT_EQ(music(), 0);
  EXPECT_FALSE(boom->particleCam->activeSelf());
  run->h().advance(1.7);
  EXPECT_TRUE(boom->particleCam->activeSelf());
}

TEST_F(Banner, DarkensTheTintOfTheBoardInPlayNotBoardZero) {
  open(12);
  MultiGameManager& boards = *MultiGameManager::mee;
  ASSERT_EQ(boards.GmWConditionsList.size(), 2u);
  GameObject* first = tintFor(*boards.GmWConditionsList[0], "tint 0");
  GameObject* second = tintFor(*boards.GmWConditionsList[1], "tint 1");
  // The active board is switched by hand, with no win on board 0, so the tint lookup alone decides
  // which of the two is darkened.
  MultiGameManager::ActiveBoard = 1;
  ASSERT_EQ(BoomEffect::tint(), second);
  show();
  run->h().advance(0.7);
  EXPECT_NEAR(alpha(second), 0.6f, 0.02f);
  EXPECT_NEAR(second->transform()->localScale().x, 5, 1e-4);
  EXPECT_FLOAT_EQ(alpha(first), 0);
  EXPECT_FLOAT_EQ(first->transform()->localScale().x, 1);
}

struct DanceCase {
  bool boy;
  bool girlCharacter;
  bool dances;
};

// Covers a boy on an ordinary level, a boy on a girl level and no boy at all. The last case also
// shows that the banner runs its course without him.
TEST_F(Banner, TheBoyDancesOnlyWhenThereIsOneAndTheLevelIsNotTheGirls) {
  const DanceCase cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const DanceCase& c : cases) {
    SCOPED_TRACE(std::string(c.boy ? "boy" : "no boy") + (c.girlCharacter ? ", girl level" : ""));
    open();
    BoyAnimController* boy =
        c.boy ? GameObject::create("Boy")->addComponent<BoyAnimController>() : nullptr;
    // Set after open(), which builds a new goal checker on each pass, and before show(), which
    // starts the banner.
    WinningConditions::obj->isGirlCharacter = c.girlCharacter;
    show();
    run->h().advance(0.1);
    if (boy) {
      // Comparing two truth values checks both directions: on a girl level the test fails if the
      // boy does dance.
      EXPECT_EQ(boy->animCount() == static_cast<int>(BoyStates::Dancing), c.dances);
    }
    // Also shows that the boy of an earlier pass did not survive open().
    EXPECT_EQ(BoyAnimController::Instance() != nullptr, c.boy);
    run->h().advance(0.7);
    EXPECT_NEAR(alpha(BoomEffect::tint()), 0.6f, 0.02f) << "the banner shows either way";
  }
}

}  // namespace
