// The characters the scenes hold, played by their clips as the scenes define them: the menu boy and his
// bar, the map character, the mascot, the pets and the fox of a level, the result pages' characters and
// reveal, and the teddy balloons of a won level.
#include <gtest/gtest.h>

#include <set>

#include "board/BoardTestKit.h"
#include "effects/BoyAnimController.h"
#include "effects/CharacterAnimators.h"
#include "effects/PetAnimation.h"
#include "effects/RewardReveals.h"
#include "effects/Scenery.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ColliderPointer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "goals/BoomEffect.h"
#include "level_screens/LevelFail.h"
#include "level_screens/PopUpNavigator.h"
#include "scenes/Characters.h"
#include "scenes/SceneObjects.h"
#include "scenes/Scenes.h"
#include "shell/services/commonData.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::Animator;
using engine::GameObject;

namespace {

Animator* animatorOf(const char* name) {
  GameObject* g = GameObject::find(name);
  return g ? g->getComponent<Animator>() : nullptr;
}

TEST(SceneCharacters, MenuBoyFallsInThenHopsOnHisBarAtTheEndOfEachJump) {
  harness::Harness h(1, 0.02f);
  scenes::registerAll(h.engine());
  h.engine().loadScene("MainMenu");
  h.frames(2);
  GameObject* boy = GameObject::find("MenuBoy");
  GameObject* bar = GameObject::find("JumpBar");
  ASSERT_NE(boy, nullptr);
  ASSERT_NE(bar, nullptr);
  const engine::Vector3 rest = menuBoyAnimController::kRest;
  EXPECT_GT(boy->transform()->position().y, 6);  // above the screen at first
  h.advance(0.8);  // landed; his jump clip runs
  EXPECT_NEAR(boy->transform()->position().y, rest.y, 0.01f);
  Animator* a = boy->getComponent<Animator>();
  EXPECT_EQ(a->getInteger("AnimCount"), 2);
  EXPECT_TRUE(a->isName("Jump"));
  const engine::Vector3 barRest = bar->transform()->localScale();
  // The clip ends 1.6 s on: the hop rises to -0.6 by 2.8 s and comes back by 3.1 s; the bar punches from 2.9 s.
  h.advance(1.92);  // 2.76 s
  EXPECT_NEAR(boy->transform()->position().y, menuBoyAnimController::kHop.y, 0.05f);
  EXPECT_EQ(bar->transform()->localScale().x, barRest.x);
  h.advance(0.24);  // 3.0 s
  EXPECT_NE(bar->transform()->localScale().x, barRest.x);
  h.advance(0.2);
  EXPECT_NEAR(boy->transform()->position().y, rest.y, 0.01f);
  // The jump goes on: the next clip is running.
  EXPECT_TRUE(a->isName("Jump"));
}

TEST(SceneCharacters, OlderMenuCharacterJumpsOnItsBarAgainAndAgainOnceItHasComeIn) {
  harness::Harness h(1, 0.02f);
  scenes::registerAll(h.engine());
  scenes::MapGeneration::older = true;  // the older generation's menu
  h.engine().loadScene("Menu");
  h.frames(2);
  GameObject* root = GameObject::find("CharAnimation");
  ASSERT_NE(root, nullptr);
  engine::Transform* figureT = root->transform()->find("Figure");
  engine::Transform* barT = root->transform()->find("JumpBar");
  ASSERT_NE(figureT, nullptr);
  ASSERT_NE(barT, nullptr);
  Animator* a = figureT->gameObject()->getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  h.advance(4.7);  // it has slid in and waits
  EXPECT_FALSE(a->isName("Jump"));
  EXPECT_NEAR(figureT->localPosition().y, 0, 1e-4f);
  const engine::Vector3 barRest = barT->gameObject()->getComponent<jumpbarAnimation>()->initialScaleValue;
  h.advance(0.45);  // 0.3 s into the first jump: at the top of the hop
  EXPECT_TRUE(a->isName("Jump"));
  EXPECT_GT(figureT->localPosition().y, 0.5f);
  h.advance(0.5);  // landed, the clip still runs
  EXPECT_NEAR(figureT->localPosition().y, 0, 1e-3f);
  EXPECT_EQ(barT->localScale(), barRest);
  // The clip ends at about 5.8 s: the next jump begins and the bar punches as it lands, 0.6 s after the end.
  h.advance(0.55);  // 6.2 s
  EXPECT_TRUE(a->isName("Jump"));
  EXPECT_GT(figureT->localPosition().y, 0.2f);
  h.advance(0.3);  // 6.5 s
  EXPECT_NE(barT->localScale(), barRest);
  // It keeps jumping, and never goes back to its rest clip for long.
  int jumping = 0;
  for (int i = 0; i < 200; ++i) {
    h.frames(1);
    jumping += a->isName("Jump") ? 1 : 0;
  }
  EXPECT_GT(jumping, 190);
}

TEST(SceneCharacters, MapCharacterBreathesAndTurnsHappyWhenItsAnimatorRuns) {
  harness::Harness h(1, 0.02f);
  GameObject* canvas = GameObject::create("MapUI");
  canvas->addComponent<engine::Canvas>();
  scenes::makeMapCharacter(canvas);
  GameObject* root = GameObject::find("LevelMapCharacter");
  Animator* a = animatorOf("Figure");
  ASSERT_NE(root, nullptr);
  ASSERT_NE(a, nullptr);
  h.advance(1.1);
  // Asked to be happy at 1 s, while the animator rests from 1 s to 3 s.
  EXPECT_EQ(a->getInteger("animState"), 2);
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(a->isName("Idle"));
  h.advance(2.0);  // 3.1 s: running again, the happy clip plays
  EXPECT_TRUE(a->isName("Happy"));
  h.advance(1.0);  // 4.1 s: resting again from 4 s, in the middle of the clip
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(a->isName("Happy"));
  h.advance(2.5);  // 6.6 s: running from 6 s, its end set 0 and it is idle again
  EXPECT_EQ(a->getInteger("animState"), 0);
  EXPECT_TRUE(a->isName("Idle"));
  const float y = root->transform()->localScale().y;
  EXPECT_GE(y, 0.97f - 1e-4f);
  EXPECT_LE(y, 1 + 1e-4f);
}

// A part that notes, as it wakes, how many parts its object holds by then.
struct WakeProbe : engine::Component {
  size_t partsAtWake = 0;
  bool woke = false;
  void awake() override {
    woke = true;
    partsAtWake = gameObject()->getComponents<engine::Component>().size();
  }
};

// The parts a builder puts on a new object wake once all are on, in a scene build or outside one, and the
// object ends up active either way.
TEST(SceneObjects, PartsAddedAsleepWakeOnlyOnceAllAreOn) {
  for (bool inBuild : {false, true}) {
    harness::Harness h;
    if (inBuild) h.engine().beginBuild();
    GameObject* g = GameObject::create("Assembled");
    WakeProbe* first = nullptr;
    scenes::assembleAsleep(g, [&] {
      first = g->addComponent<WakeProbe>();
      g->addComponent<WakeProbe>();
      EXPECT_FALSE(first->woke) << inBuild;
    });
    if (inBuild) h.engine().endBuild();
    EXPECT_TRUE(g->activeSelf()) << inBuild;
    EXPECT_TRUE(first->woke) << inBuild;
    EXPECT_EQ(first->partsAtWake, 3u) << "the transform and both parts, in build: " << inBuild;
  }
}

struct LevelCharacters : ::testing::Test {
  void SetUp() override { engine::PlayerPrefs::deleteAll(); }
  void TearDown() override { engine::Time::timeScale = 1; }
};

TEST_F(LevelCharacters, MascotPicksAClipAtEachIdlePassAndComesBack) {
  kit::BoardRun run(1);
  Animator* mascot = animatorOf("Mascot");
  ASSERT_NE(mascot, nullptr);
  std::set<int> seen;
  // Each idle pass of 6 s ends with a pick; the picked clip sets the count back to 0 as it ends.
  const auto runUntil = [&](auto done, double bound) {
    for (double t = 0; t < bound && !done(); t += 0.02) run.h().frames(1);
    return done();
  };
  for (int pass = 0; pass < 12; ++pass) {
    ASSERT_TRUE(runUntil([&] { return mascot->getInteger("BrambleCount") != 0; }, 6.2)) << pass;
    seen.insert(mascot->getInteger("BrambleCount"));
    EXPECT_TRUE(runUntil([&] { return mascot->getInteger("BrambleCount") == 0; }, 1.8)) << pass;
    run.h().frames(1);
    EXPECT_TRUE(mascot->isName("Idle"));
  }
  for (int v : seen) EXPECT_TRUE(v == 1 || v == 2 || v == 8) << v;
  EXPECT_GE(seen.size(), 2u);
}

TEST_F(LevelCharacters, PetsTakeTurnsAndTheFoxStartsOnItsSecondClip) {
  AfterAnimation::num = 1;  // the turn is kept for the whole run of the app
  kit::BoardRun run(1);
  Animator* one = animatorOf("Pet1");
  Animator* two = animatorOf("Pet2");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  run.h().frames(1);
  // The first pet's clip of 2 s, then 4 s with neither, then the second's.
  EXPECT_TRUE(one->enabled());
  EXPECT_FALSE(two->enabled());
  run.h().advance(2.1);
  EXPECT_FALSE(one->enabled());
  EXPECT_FALSE(two->enabled());
  run.h().advance(4);
  EXPECT_FALSE(one->enabled());
  EXPECT_TRUE(two->enabled());
  EXPECT_EQ(AfterAnimation::num, 2);
  Animator* fox = run.gm().Fox ? run.gm().Fox->getComponent<Animator>() : nullptr;
  ASSERT_NE(fox, nullptr);
  run.gm().FoxThings->setActive(true);
  run.h().frames(2);
  EXPECT_EQ(fox->getInteger("fox_anim"), 2);
}

TEST_F(LevelCharacters, ResultPagesShowTheirCharactersClipsAndTheReveal) {
  kit::BoardRun run(1);
  PopUpNavigator* pages = PopUpNavigator::obj.get();
  ASSERT_NE(pages, nullptr);
  GameObject* complete = pages->levelCompletePage();
  ASSERT_NE(complete, nullptr);
  complete->setActive(true);
  run.h().frames(2);
  Animator* happy = animatorOf("LevelCompleteCharacter");
  ASSERT_NE(happy, nullptr);
  EXPECT_EQ(happy->getInteger("animState"), 0);
  run.h().advance(0.6);
  EXPECT_EQ(happy->getInteger("animState"), 4);
  EXPECT_TRUE(happy->isName("Happy"));
  // The reveal starts a second in: the wheel spins, then the gems are out.
  auto* reveal = complete->getComponentInChildren<FrostwickEffect>();
  ASSERT_NE(reveal, nullptr);
  run.h().advance(0.6);
  EXPECT_TRUE(reveal->shouldRotate);
  EXPECT_TRUE(reveal->EffectWheel->activeSelf());
  run.h().advance(0.4);
  EXPECT_TRUE(reveal->Gems.front()->activeSelf());
  run.h().advance(2);
  EXPECT_FALSE(reveal->shouldRotate);
  EXPECT_FALSE(reveal->EffectWheel->activeSelf());

  GameObject* fail = pages->levelFailPage();
  ASSERT_NE(fail, nullptr);
  complete->setActive(false);
  commonData::isPopupOpened = false;  // the complete page, opened above, holds the popup slot
  fail->setActive(true);
  run.h().frames(3);
  auto* failPage = fail->getComponent<LevelFail>();
  ASSERT_NE(failPage, nullptr);
  GameObject* boy = failPage->character.get();
  ASSERT_NE(boy, nullptr);
  EXPECT_FALSE(boy->activeInHierarchy());  // hidden until the page's buttons are in
  run.h().advance(2);
  // Then it comes in and the page makes it sad, and it stays so.
  ASSERT_TRUE(boy->activeInHierarchy());
  Animator* sad = boy->getComponent<Animator>();
  ASSERT_NE(sad, nullptr);
  EXPECT_EQ(sad->getInteger("AnimCount"), static_cast<int>(BoyStates::Sad));
  EXPECT_TRUE(sad->isName("Sad"));
  run.h().advance(4);
  EXPECT_TRUE(sad->isName("Sad"));
}

TEST_F(LevelCharacters, BalloonsComeWithTheCelebrationAndTheirHintStopsAndRestartsTheClock) {
  kit::BoardRun run(1);
  engine::PlayerPrefs::deleteKey(balloonMovement::kHintKey);
  // The celebration's particle layer brings them.
  BoomEffect* boom = BoomEffect::Instance();
  ASSERT_NE(boom, nullptr);
  engine::Transform* layer = boom->particleCam->transform()->find("Balloons");
  ASSERT_NE(layer, nullptr);
  GameObject* root = layer->gameObject();
  EXPECT_FALSE(root->activeInHierarchy());
  EXPECT_EQ(root->transform()->childCount(), 0);
  boom->particleCam->setActive(true);
  run.h().frames(1);
  EXPECT_EQ(root->transform()->childCount(), 5);
  GameObject* hint = balloonMovement::obj->balloonHint.get();
  ASSERT_NE(hint, nullptr);
  // Forty moves left: they rise 0.04 a frame, the first reaches the root's height above the board in about
  // 750 frames.
  for (int i = 0; i < 1000 && engine::Time::timeScale != 0; ++i) run.h().frames(1);
  ASSERT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(hint->activeInHierarchy());
  // The teddy that brought the hint stands clear of the board: a touch there reaches it.
  GameObject* first = nullptr;
  for (auto* t : root->getComponentsInChildren<teddyTouchEvent>())
    if (!first || t->transform()->position().y > first->transform()->position().y) first = t->gameObject();
  ASSERT_NE(first, nullptr);
  const engine::Vector2 at = engine::Camera::main()->worldToScreenPoint(first->transform()->position()).xy();
  EXPECT_EQ(engine::ColliderPointer::hitAt(at), first);
  // Its close button lets time run again.
  engine::Transform* close = hint->transform()->find("Close");
  ASSERT_NE(close, nullptr);
  close->gameObject()->getComponent<engine::Button>()->onClick.invoke();
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(LevelCharacters, TheBalloonHintsCloseIsAQuickTapAndTheHintStaysClosed) {
  kit::BoardRun run(1);
  engine::PlayerPrefs::deleteKey(balloonMovement::kHintKey);
  BoomEffect* boom = BoomEffect::Instance();
  ASSERT_NE(boom, nullptr);
  boom->particleCam->setActive(true);
  run.h().frames(1);
  GameObject* hint = balloonMovement::obj->balloonHint.get();
  ASSERT_NE(hint, nullptr);
  for (int i = 0; i < 1000 && engine::Time::timeScale != 0; ++i) run.h().frames(1);
  ASSERT_EQ(engine::Time::timeScale, 0);
  engine::Transform* close = hint->transform()->find("Close");
  ASSERT_NE(close, nullptr);
  // Pressed and let go on the next frame, as a quick click.
  harness::clickUI(close->gameObject());
  run.h().frames(10);
  EXPECT_FALSE(hint->activeSelf()) << "the balloons still above the line do not bring it back";
  EXPECT_EQ(engine::Time::timeScale, 1) << "the clock runs again";
  EXPECT_TRUE(engine::PlayerPrefs::hasKey(balloonMovement::kHintKey)) << "a hint closed has been seen";
}

}  // namespace
