// The older exit question: shown and hidden by the exit toggle's messages, its invite parts kept apart,
// and during a level the quit board in its place unless a result page shows.
#include "shell/ExitPage.h"

#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "goals/WinningConditions.h"
#include "services/inhouse/gameConfigs.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

struct ExitPageTest : ::testing::Test {
  harness::Harness h;
  ExitPage* page = nullptr;
  void SetUp() override { reset(); }
  void TearDown() override {
    reset();
    // Only the level test sets this, but it is static and would point at a destroyed component in
    // the next test.
    WinningConditions::obj = nullptr;
  }
  // Run before and after each test, since the page, the configuration and the pause flag keep
  // their state in statics.
  static void reset() {
    ExitPage::resetStatics();
    gameConfigs::resetStatics();
    GameManager::gamePaused = false;
  }
  // Loads an empty scene of the given name and builds the page on the first call only. Later calls
  // change the scene underneath the existing page.
  void enter(const std::string& scene) {
    h.engine().registerScene(scene, [] {});
    h.engine().loadScene(scene);
    h.frames(1);
    if (page) return;
    // The page and its parts are made as one build, so the references are all set by the time it
    // ends.
    h.engine().beginBuild();
    GameObject* root = GameObject::create("ExitPage");
    page = root->addComponent<ExitPage>();
    // Parts hang under the root, so they go wherever the page goes, across scene loads as well.
    auto part = [root](const char* name) {
      GameObject* g = GameObject::create(name);
      g->transform()->setParent(root->transform(), false);
      return g;
    };
    page->Exitcam = part("ExitCamera")->addComponent<engine::Camera>();
    page->newExitBG = part("ExitBG");
    page->ExitImg = part("ExitImg");
    page->Close = part("InviteClose");
    page->BG = part("InviteBG");
    page->AllFriends = part("AllFriends");
    page->AppFriends = part("AppFriends");
    page->Send = part("Exit_Invite");
    page->SelectAll = part("SelectAll");
    page->Tint = part("Tint");
    page->InviteBtn = part("InviteBtn");
    h.engine().endBuild();
  }
  // Reads the part's own switch, not its parents', and counts an empty reference as hidden.
  bool shown(const engine::Ref<GameObject>& g) const { return g && g->activeSelf(); }
  // ExitImg is left out because it belongs to the question: it is hidden while the invite page
  // shows and comes back after.
  bool anyInvitePart() const {
    for (auto* g : {&page->Close, &page->BG, &page->AllFriends, &page->AppFriends, &page->Send, &page->SelectAll,
                    &page->Tint, &page->InviteBtn})
      if (shown(*g)) return true;
    return false;
  }
  // The camera and the background must both be on. Exitcam is used without a null check, so
  // enter() has to come first.
  bool questionShown() const { return page->Exitcam->gameObject()->activeSelf() && shown(page->newExitBG); }
};

TEST_F(ExitPageTest, TheToggleShowsTheQuestionAndItsNoButtonLetsItComeBackAtOnce) {
  enter("Menu");
  EXPECT_FALSE(questionShown()) << "hidden when made";
  EXPECT_FALSE(anyInvitePart());
  // Set before the configuration object is made, so that its start-up does not move on to another
  // scene.
  gameConfigs::LoadedNextScene = true;
  auto* config = GameObject::create("GameConfigs")->addComponent<gameConfigs>();
  config->testingBuild = false;
  gameConfigs::newExitObjectU5 = page->gameObject();
  config->forRateCheck();
  EXPECT_TRUE(questionShown());
  EXPECT_FALSE(anyInvitePart());
  // The button must also clear ismoreGamesShowing. If the flag stayed set, the next toggle would
  // send a hide to a page already hidden, and the question would need two presses.
  page->hideNewExitU5();  // its "ExitNo" button
  EXPECT_FALSE(questionShown());
  EXPECT_FALSE(gameConfigs::ismoreGamesShowing);
  config->forRateCheck();
  EXPECT_TRUE(questionShown()) << "one press shows it again";
}

TEST_F(ExitPageTest, TheInvitePageNeedsASocialLogin) {
  enter("Menu");
  page->showNewExitU5();
  // Without a login this still closes the question opened above, the camera included, and puts
  // nothing in its place.
  page->ShowInviteOnly();
  EXPECT_FALSE(questionShown());
  EXPECT_FALSE(anyInvitePart());
  EXPECT_FALSE(page->Exitcam->gameObject()->activeSelf()) << "nothing shows without a login";
  gameConfigs::IsFBLoggedIn = true;
  page->ShowInviteOnly();
  EXPECT_TRUE(shown(page->InviteBtn));
  EXPECT_TRUE(shown(page->BG));
  EXPECT_FALSE(shown(page->ExitImg));
  // The invite page opens with its button and background; the friend lists are not part of that
  // first view.
  EXPECT_FALSE(shown(page->AllFriends));
  page->HideInviteOnly();
  EXPECT_FALSE(anyInvitePart());
  EXPECT_TRUE(shown(page->ExitImg));
}

TEST_F(ExitPageTest, DuringALevelTheQuitBoardTakesItsPlaceUnlessAResultPageShows) {
  enter("InGame");
  GameObject* g = GameObject::create("goals");
  // The "InGame" scene together with this object makes a running level, in which the request
  // pauses play and shows no question.
  WinningConditions::obj = g->addComponent<WinningConditions>();
  page->showNewExitU5();
  EXPECT_TRUE(GameManager::gamePaused);
  EXPECT_FALSE(questionShown());
  page->hideNewExitU5();
  EXPECT_FALSE(GameManager::gamePaused);
  // An empty object will do: it is found by its name, which marks a result page as showing.
  GameObject::create("LevelCom");
  page->showNewExitU5();
  EXPECT_TRUE(questionShown()) << "over a result page the question itself shows";
  EXPECT_FALSE(GameManager::gamePaused);
}

TEST_F(ExitPageTest, ItOutlivesItsScene) {
  enter("Menu");
  // The page already exists, so this call builds nothing. What is found afterwards can only be the
  // one made in "Menu".
  enter("Elsewhere");
  EXPECT_EQ(ExitPage::Obj.get(), page);
  EXPECT_TRUE(GameObject::find("ExitPage"));
}

}  // namespace
