// The menu's exit question: the back key with nothing open shows it, again hides it; during a level the
// request pauses play for the quit board and leaves the panel where it is.
#include "shell/ExitPopup.h"

#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "goals/WinningConditions.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/BackButton.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;

namespace {

struct ExitPopupTest : ::testing::Test {
  harness::Harness h;
  ExitPopup* exit = nullptr;
  void SetUp() override { reset(); }
  void TearDown() override {
    reset();
    WinningConditions::obj = nullptr;
  }
  static void reset() {
    BackButton::resetStatics();
    ExitPopup::resetStatics();
    gameConfigs::resetStatics();
    GameManager::gamePaused = false;
  }
  // The configuration object with the popup as its exit target, as the menu sets it.
  void configure() {
    gameConfigs::LoadedNextScene = true;  // no menu scene to move on to here
    GameObject::create("GameConfigs")->addComponent<gameConfigs>()->testingBuild = false;
    gameConfigs::newExitObjectU5 = exit->gameObject();
  }
  void enter(const std::string& scene) {
    h.engine().registerScene(scene, [this] {
      GameObject* o = GameObject::create("ExitPopup");
      o->transform()->setLocalPosition({0, -900, 0});
      o->addComponent<engine::Image>()->setEnabled(false);
      exit = o->addComponent<ExitPopup>();
    });
    h.engine().loadScene(scene);
    h.frames(2);
    BackButton::Instance();
  }
  float y() const { return exit->transform()->localPosition().y; }
  float alpha() const { return exit->gameObject()->getComponent<engine::Image>()->color.a; }
};

TEST_F(ExitPopupTest, TheBackKeyInTheMenuShowsItAndThenHidesIt) {
  enter("Menu");
  harness::pressBack();
  EXPECT_FALSE(gameConfigs::ismoreGamesShowing) << "no configuration object, no exit target";
  configure();
  harness::pressBack();
  EXPECT_TRUE(gameConfigs::ismoreGamesShowing);
  h.advance(0.25);
  EXPECT_NEAR(y(), 0.0f, 0.5f) << "in by 0.2";
  h.advance(0.3);
  EXPECT_NEAR(alpha(), 0.5f, 0.01f);
  harness::pressBack();
  EXPECT_FALSE(gameConfigs::ismoreGamesShowing);
  EXPECT_FALSE(exit->gameObject()->getComponent<engine::Image>()->enabled());
  h.advance(0.55);
  EXPECT_NEAR(y(), -900.0f, 0.5f) << "out by 0.5";
  exit->hideNewExitU5();  // hidden by its own button: the next press shows it at once
  harness::pressBack();
  EXPECT_TRUE(gameConfigs::ismoreGamesShowing);
}

TEST_F(ExitPopupTest, DuringALevelTheRequestPausesForTheQuitBoard) {
  enter("InGame");
  GameObject* g = GameObject::create("goals");
  WinningConditions::obj = g->addComponent<WinningConditions>();
  EXPECT_TRUE(ExitPopup::levelRunning());
  exit->showNewExitU5();
  EXPECT_TRUE(GameManager::gamePaused);
  h.advance(0.3);
  EXPECT_NEAR(y(), -900.0f, 0.5f) << "the panel stays away";
  exit->hideNewExitU5();
  EXPECT_FALSE(GameManager::gamePaused);
  WinningConditions::obj->isGameOver = true;
  EXPECT_FALSE(ExitPopup::levelRunning());
}

}  // namespace
