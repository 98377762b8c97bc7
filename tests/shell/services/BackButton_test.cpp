// The popup stack and the back key: the key closes the top popup only, never one it uncovers, and not in
// the half second after a popup opened.
#include "shell/services/BackButton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"
#include "goals/WinningConditions.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/commonData.h"

using engine::GameObject;

namespace {

// A popup that closes itself when the back key asks and it is the top one.
class FakePopup : public engine::Component {
 public:
  // A counter and not a flag, so that a popup closed twice by one press would show.
  int closes = 0;
  void open() { BackButton::Instance()->Add(gameObject()); }
  void listen() { BackButton::CloseCurrentPopupEvent.add(this, &FakePopup::closeByBack); }
  void closeByBack() {
    // One press runs the handlers of lower popups too, so each has to check its own place. IsTop
    // must answer for the popup that was on top at the press: when the upper one closes first, the
    // lower is uncovered while its own handler is still to come.
    if (!BackButton::IsTop(gameObject())) return;
    ++closes;
    // Without an argument the top entry is taken off, which the check above has shown to be this
    // popup.
    BackButton::Instance()->Remove();
    BackButton::CloseCurrentPopupEvent.remove(this, &FakePopup::closeByBack);
  }
  // The event is static and outlives the popup, so a handler left behind would call into a
  // destroyed component.
  void onDestroy() override { BackButton::CloseCurrentPopupEvent.removeAll(this); }
};

struct BackKey : ::testing::Test {
  harness::Harness h;
  // The stack, the event and the scene fallbacks are static and would otherwise carry over from
  // the test before.
  void SetUp() override { BackButton::resetStatics(); }
  void TearDown() override {
    BackButton::resetStatics();
    commonData::isPopupOpened = false;
  }
  // Makes a popup, pushes it and signs it up for the key. The push starts the half second, so
  // callers advance time before pressing.
  FakePopup* popup(const std::string& name) {
    auto* p = GameObject::create(name)->addComponent<FakePopup>();
    p->open();
    p->listen();
    return p;
  }
};

TEST_F(BackKey, ClosesOnlyTheTopPopupWhicheverListenedFirst) {
  // Handlers run in the order they signed up, so both orders are tried. With the upper one first,
  // the lower popup's handler runs when it has already been uncovered.
  for (bool upperFirst : {false, true}) {
    SCOPED_TRACE(upperFirst ? "the top popup listened first" : "the lower popup listened first");
    BackButton::resetStatics();
    auto* lower = GameObject::create("lower")->addComponent<FakePopup>();
    auto* upper = GameObject::create("upper")->addComponent<FakePopup>();
    lower->open();
    upper->open();
    (upperFirst ? upper : lower)->listen();
    (upperFirst ? lower : upper)->listen();
    EXPECT_EQ(BackButton::CurrentPopup(), upper->gameObject());
    EXPECT_EQ(BackButton::depth(), 2u);
    h.advance(0.6);
    harness::pressBack();
    EXPECT_EQ(upper->closes, 1);
    EXPECT_EQ(lower->closes, 0) << "uncovered by the key, not closed by it";
    EXPECT_EQ(BackButton::CurrentPopup(), lower->gameObject());
    // No wait is needed here: uncovering a popup does not restart the half second, a push does.
    harness::pressBack();
    EXPECT_EQ(lower->closes, 1);
    EXPECT_EQ(BackButton::CurrentPopup(), nullptr);
    harness::pressBack();  // nothing left: nothing happens
    EXPECT_EQ(lower->closes + upper->closes, 2);
    engine::destroy(lower->gameObject());
    engine::destroy(upper->gameObject());
    // Lets the destroyed popups go before the next round resets the statics and builds new ones.
    h.frames(1);
  }
}

TEST_F(BackKey, IsIgnoredForHalfASecondAfterAPopupOpens) {
  FakePopup* p = popup("p");
  h.advance(0.4);
  harness::pressBack();
  EXPECT_EQ(p->closes, 0);
  // 0.4 plus 0.12 is 0.52, just past the half second. The ignored press in between neither counts
  // later nor restarts the wait.
  h.advance(0.12);
  harness::pressBack();
  EXPECT_EQ(p->closes, 1);
}

TEST_F(BackKey, PopupsDestroyedOnTheStackAreSkipped) {
  FakePopup* lower = popup("lower");
  FakePopup* upper = popup("upper");
  // Destroyed without Remove, so its entry is still on the stack and has to be skipped when the
  // top and the depth are read.
  engine::destroy(upper->gameObject());
  h.frames(1);
  EXPECT_EQ(BackButton::CurrentPopup(), lower->gameObject());
  EXPECT_EQ(BackButton::depth(), 1u);
  h.advance(0.6);
  harness::pressBack();
  EXPECT_EQ(lower->closes, 1);
}

TEST_F(BackKey, APopupClosingFromUnderAnotherLeavesTheTopInPlace) {
  FakePopup* lower = popup("lower");
  FakePopup* upper = popup("upper");
  // Given an object, Remove takes out that entry wherever it lies, while the form without an
  // argument takes the top.
  BackButton::Instance()->Remove(lower->gameObject());
  EXPECT_EQ(BackButton::CurrentPopup(), upper->gameObject());
  EXPECT_EQ(BackButton::depth(), 1u);
  BackButton::Instance()->Remove(lower->gameObject());  // not on the stack: nothing
  EXPECT_EQ(BackButton::depth(), 1u);
}

TEST_F(BackKey, OneWatcherThatOutlivesTheScene) {
  BackButton* b = BackButton::Instance();
  EXPECT_EQ(BackButton::Instance(), b);
  h.engine().registerScene("Other", [] {});
  h.engine().loadScene("Other");
  h.frames(2);
  EXPECT_EQ(BackButton::Instance(), b);
}

// Instance() hands back a watcher that exists but has not woken yet (made in a scene still being built, or a
// copy), and makes one only when none exists at all, also after the last one is gone.
TEST_F(BackKey, InstanceFindsAWatcherNotYetAwakeAndMakesOneOnlyWhenNoneIsLeft) {
  // Components added between beginBuild and endBuild do not wake until the build ends, which gives
  // the not-yet-awake state this test needs.
  h.engine().beginBuild();
  auto* asleep = GameObject::create("Watcher")->addComponent<BackButton>();
  EXPECT_EQ(BackButton::Instance(), asleep);
  h.engine().endBuild();
  EXPECT_EQ(BackButton::Instance(), asleep);
  h.engine().beginBuild();
  // The copy is made during a build as well, so for a while there are two watchers. Destroying the
  // first must make Instance move on to the copy instead of making a third.
  GameObject* copy = engine::instantiate(asleep->gameObject());
  h.engine().endBuild();
  engine::destroy(asleep->gameObject());
  h.frames(1);
  BackButton* kept = copy->getComponent<BackButton>();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(BackButton::Instance(), kept) << "the copy is the one left";
  engine::destroy(copy);
  h.frames(1);
  BackButton* made = BackButton::Instance();
  ASSERT_NE(made, nullptr);
  // The name tells a watcher made by Instance from the first one and its copy, which came from an
  // object called Watcher.
  EXPECT_EQ(made->gameObject()->name, "BackButton");
  EXPECT_EQ(BackButton::Instance(), made);
}

TEST_F(BackKey, ASecondWatcherNeverHandlesTheKeyAgain) {
  BackButton* first = BackButton::Instance();
  auto* second = GameObject::create("BackButton")->addComponent<BackButton>();
  EXPECT_EQ(BackButton::Instance(), first);
  // The later watcher is switched off while the first stays in charge. Were both enabled, one
  // press would be handled twice and close the lower popup too.
  EXPECT_FALSE(second->enabled());
  FakePopup* lower = popup("lower");
  FakePopup* upper = popup("upper");
  h.advance(0.6);
  harness::pressBack();
  h.frames(1);
  EXPECT_EQ(upper->closes, 1);
  EXPECT_EQ(lower->closes, 0) << "one press closes one popup";
}

// With no popup open the key runs the scene's own action; a popup open takes the key instead.
TEST_F(BackKey, SceneRulesWhenNothingElseTakesTheKey) {
  struct Case {
    const char* scene;
    bool popupOpen;
    int gameOver;  // -1: no goal checker in the scene
    const char* expected;  // the fallback run, or "" for none, or "popup" when the popup closed
  };
  const Case cases[] = {
      {"Menu", false, -1, "Menu"},
      {"Menu", true, -1, "popup"},
      {"LevelSelection", false, -1, "LevelSelection"},
      {"LevelSelection", true, -1, "popup"},
      {"InGame", false, 0, "InGame"},
      {"InGame", false, 1, ""},
      {"InGame", true, 0, "popup"},
      {"InGame", false, -1, ""},
      {"MainMenu", false, -1, "MainMenu"},
      {"MainMenu", true, -1, "popup"},
      {"Loading", false, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.popupOpen ? " with a popup" : "") +
                 (c.gameOver == 1 ? " after the level" : ""));
    h.engine().registerScene(c.scene, [] {});
    h.engine().loadScene(c.scene);
    h.frames(2);
    BackButton::Instance();
    std::string ran;
    // Actions are set for four scenes in each round, so running the wrong scene's action shows up
    // as a wrong name and not as silence. The next round replaces them, since they write to this
    // round's string.
    for (const char* s : {"Menu", "MainMenu", "LevelSelection", "InGame"})
      BackButton::sceneFallbacks[s] = [&ran, s] { ran = s; };
    GameObject* goalsObject = nullptr;
    // With -1 no goal checker is made. InGame then expects nothing to run, the same as when the
    // checker says the game is over.
    if (c.gameOver >= 0) {
      goalsObject = GameObject::create("goals");
      auto* goals = goalsObject->addComponent<WinningConditions>();
      WinningConditions::obj = goals;
      goals->isGameOver = c.gameOver == 1;
    }
    FakePopup* p = c.popupOpen ? popup("p") : nullptr;
    h.advance(0.6);
    harness::pressBack();
    if (p && p->closes == 1) ran = "popup";
    EXPECT_EQ(ran, c.expected);
    // The static pointer is cleared before its object is destroyed, so it never points at a dead
    // checker in the next round.
    WinningConditions::obj = nullptr;
    if (goalsObject) engine::destroy(goalsObject);
    if (p) engine::destroy(p->gameObject());
    h.frames(1);
  }
}

TEST_F(BackKey, APopupStillRevealingKeepsTheSceneInPlace) {
  h.engine().registerScene("LevelSelection", [] {});
  h.engine().loadScene("LevelSelection");
  h.frames(2);
  int left = 0;
  BackButton::sceneFallbacks["LevelSelection"] = [&left] { ++left; };
  BackButton::Instance();
  commonData::isPopupOpened = true;  // marked open, not registered yet
  // Nothing was pushed, so there is no half second to wait for. The stack is empty too, which
  // leaves the mark as the reason the scene stays.
  harness::pressBack();
  EXPECT_EQ(left, 0);
  commonData::isPopupOpened = false;
  harness::pressBack();
  EXPECT_EQ(left, 1);
}

TEST_F(BackKey, EveryHandlerRegisteredAtThePressRunsInOrder) {
  BackButton::Instance();
  std::vector<int> order;
  // This handler changes the list while it is being run. The press must work on the handlers
  // present when it began: the removed second still adds its 2, and the 9 of the late one stays
  // out.
  BackButton::CloseCurrentPopupEvent.add("first", [&order] {
    order.push_back(1);
    BackButton::CloseCurrentPopupEvent.remove("second");
    BackButton::CloseCurrentPopupEvent.add("late", [&order] { order.push_back(9); });
  });
  BackButton::CloseCurrentPopupEvent.add("second", [&order] { order.push_back(2); });
  BackButton::CloseCurrentPopupEvent.add("third", [&order] { order.push_back(3); });
  harness::pressBack();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "a handler removed meanwhile still runs; one added waits";
}

TEST_F(BackKey, ASceneLoadClearsEveryPopupAndSwitchesTheKeyOn) {
  BackButton* b = BackButton::Instance();
  popup("a");
  popup("b");
  // Three things now hold the key back: the switch, the more-games flag and the fresh pushes. The
  // load has to undo them together, as the key is expected to work two frames later.
  b->SetBackClick(false);
  gameConfigs::ismoreGamesShowing = true;
  EXPECT_FALSE(b->canClickEscape());
  h.engine().registerScene("Other", [] {});
  h.engine().loadScene("Other");
  h.frames(2);
  EXPECT_EQ(BackButton::depth(), 0u);
  EXPECT_EQ(BackButton::CurrentPopup(), nullptr);
  EXPECT_TRUE(BackButton::CloseCurrentPopupEvent.empty());
  EXPECT_TRUE(b->canClickEscape());
  EXPECT_FALSE(gameConfigs::ismoreGamesShowing);
}

TEST_F(BackKey, APushRestartsTheHalfSecond) {
  BackButton* b = BackButton::Instance();
  popup("a");
  h.advance(0.4);
  popup("b");
  h.advance(0.2);
  EXPECT_FALSE(b->canClickEscape()) << "0.6 after the first push, 0.2 after the second";
  // 0.2 plus 0.35 is 0.55 after the second push.
  h.advance(0.35);
  EXPECT_TRUE(b->canClickEscape());
}

TEST_F(BackKey, SwitchedOffTheKeyDoesNothing) {
  FakePopup* p = popup("p");
  h.advance(0.6);
  BackButton::Instance()->SetBackClick(false);
  // The half second is already over, so the switch alone explains why nothing closes. The press is
  // dropped and not kept for later: one more press after switching on gives exactly one close.
  harness::pressBack();
  EXPECT_EQ(p->closes, 0);
  BackButton::Instance()->SetBackClick(true);
  harness::pressBack();
  EXPECT_EQ(p->closes, 1);
}

}  // namespace
