// The popup protocol every popup follows: the pop-in and backdrop timeline, modal refusal, guarded and
// unguarded pushes, the close button's delay, closing only from the top and hiding a second later.
#include "shell/services/Popup.h"

#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/services/BackButton.h"
#include "shell/services/commonData.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

struct PopupTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // The stack, the popup mark and the pause flag are static. The tests with several cases call
  // this between rounds too, so that one style's leftovers cannot decide the next.
  static void reset() {
    BackButton::resetStatics();
    commonData::isPopupOpened = false;
    GameManager::gamePaused = false;
  }
  // Builds what a popup works with: an image as the backdrop and a button as its child for
  // closing. The button is assigned before awake runs, because awake is where it is made
  // unclickable.
  Popup* make(PopupStyle style, const std::string& name = "popup") {
    GameObject* o = GameObject::create(name);
    o->addComponent<engine::Image>();
    auto* close = GameObject::create(name + "Close")->addComponent<engine::Button>();
    close->transform()->setParent(o->transform());
    auto* p = o->addComponent<Popup>(style);
    p->closeButton = close;
    p->awake();  // made after its object woke: the popup's own set-up as a scene would run it
    return p;
  }
  static float scaleX(Popup* p) { return p->transform()->localScale().x; }
  static float tintAlpha(Popup* p) { return p->gameObject()->getComponent<engine::Image>()->color.a; }
};

TEST_F(PopupTest, PopInAndBackdropTimeline) {
  Popup* p = make(popupStyles::Plain);
  ASSERT_TRUE(p->Open());
  h.frames(1);
  EXPECT_NEAR(scaleX(p), 0.4f, 0.1f) << "starts small";
  EXPECT_FLOAT_EQ(tintAlpha(p), 0.0f);
  h.advance(0.12);
  EXPECT_GT(scaleX(p), 0.5f);
  EXPECT_LT(scaleX(p), 0.95f);
  EXPECT_FLOAT_EQ(tintAlpha(p), 0.0f) << "the backdrop waits for the pop-in";
  // 0.12 plus 0.08 brings the clock to 0.2, the end of the pop-in.
  h.advance(0.08);
  EXPECT_NEAR(scaleX(p), 1.0f, 0.05f) << "full size at 0.2";
  h.advance(0.3);  // 0.5
  EXPECT_NEAR(tintAlpha(p), popupStyles::Plain.tintAlpha, 0.01f) << "dark by 0.45";
  h.advance(0.3);  // 0.8: in the punch
  // The punch swings to both sides of full size, so the distance from 1 is checked and not its
  // direction.
  EXPECT_GT(std::abs(scaleX(p) - 1.0f), 0.005f) << "punched";
  h.advance(1.2);  // 2.0: settled
  EXPECT_FLOAT_EQ(scaleX(p), 1.0f);
  EXPECT_FLOAT_EQ(p->transform()->localScale().y, 1.0f);
  EXPECT_NEAR(tintAlpha(p), popupStyles::Plain.tintAlpha, 0.01f);
}

TEST_F(PopupTest, ClosingShrinksAwayAndHidesASecondLater) {
  Popup* p = make(popupStyles::Plain);
  p->Open();
  // Lets the opening animations finish, so the sizes below come from closing alone.
  h.advance(2);
  p->Close();
  EXPECT_FALSE(p->gameObject()->getComponent<engine::Image>()->enabled()) << "backdrop off at once";
  EXPECT_EQ(BackButton::depth(), 0u);
  EXPECT_TRUE(BackButton::CloseCurrentPopupEvent.empty());
  h.advance(0.45);
  EXPECT_NEAR(scaleX(p), 0.0f, 0.01f);
  // The popup has shrunk to nothing but is still active: hiding waits for a full second, reached
  // by the 0.6 below at 1.05 after Close.
  EXPECT_TRUE(p->gameObject()->activeSelf());
  h.advance(0.6);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(scaleX(p), 1.0f) << "ready for the next open";
}

TEST_F(PopupTest, ReopeningBeforeItHidesKeepsItShown) {
  Popup* p = make(popupStyles::Plain);
  p->Open();
  h.advance(0.5);
  p->Close();
  h.advance(0.5);
  p->Open();
  // The hide was due one second after Close. This runs to 1.5 after it, so a timer that was not
  // cancelled would have hidden the popup by now.
  h.advance(1.0);
  EXPECT_TRUE(p->gameObject()->activeSelf()) << "the pending hide was cancelled";
  EXPECT_TRUE(p->isOpen());
}

TEST_F(PopupTest, ModalPopupsRefuseOverAnotherAndClearTheMarkOnClose) {
  struct Case {
    const char* name;
    PopupStyle style;
    bool opensOverModal, marks, clearsOnClose;
  };
  const Case cases[] = {
      {"plain", popupStyles::Plain, true, false, false},
      {"modal", popupStyles::Store, false, true, true},
      {"marks only", popupStyles::Setting, true, true, true},
      {"clears on close", popupStyles::DiscountStore, true, false, true},
      {"result screen", popupStyles::LevelResult, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    Popup* p = make(c.style, c.name);
    // Set by hand to stand for another modal popup that is already open.
    commonData::isPopupOpened = true;
    EXPECT_EQ(p->Open(), c.opensOverModal);
    // A refusing style is not open at this point, so closing is conditional. The mark is then
    // cleared for the second half, where each style must open.
    if (p->isOpen()) p->Close();
    commonData::isPopupOpened = false;
    ASSERT_TRUE(p->Open());
    EXPECT_EQ(commonData::isPopupOpened, c.marks);
    // Set again by hand, because some styles clear the mark without ever setting it. The discount
    // store leaves it false on opening, yet must turn this true into false on closing.
    commonData::isPopupOpened = true;
    p->Close();
    EXPECT_EQ(commonData::isPopupOpened, !c.clearsOnClose);
    engine::destroy(p->gameObject());
    h.frames(1);
  }
}

TEST_F(PopupTest, OpeningTwiceLeavesOneStackEntryGuardedOrNot) {
  for (PopupStyle style : {popupStyles::Plain, popupStyles::Booster}) {
    SCOPED_TRACE(style.guarded ? "guarded" : "unguarded");
    reset();
    Popup* p = make(style);
    p->Open();
    // Clears the mark the first opening may have set, so the second is not refused as modal and
    // really reaches the push.
    commonData::isPopupOpened = false;
    p->Open();
    EXPECT_EQ(BackButton::depth(), 1u);
    EXPECT_EQ(BackButton::CloseCurrentPopupEvent.count(), 1u);
    p->Close();
    EXPECT_EQ(BackButton::depth(), 0u) << "no stale entry left behind";
    EXPECT_EQ(BackButton::CurrentPopup(), nullptr);
    engine::destroy(p->gameObject());
    h.frames(1);
  }
}

TEST_F(PopupTest, AGuardedPopupUnderAnotherIsPushedAgainWhenReopened) {
  Popup* lower = make(popupStyles::Setting, "lower");
  Popup* upper = make(popupStyles::Plain, "upper");
  lower->Open();
  upper->Open();
  // The guard compares with the top entry, which is the upper popup here, so the push goes through
  // and the stack becomes lower, upper, lower.
  lower->Open();
  EXPECT_EQ(BackButton::depth(), 3u) << "guarded only against itself on top";
  EXPECT_EQ(BackButton::CurrentPopup(), lower->gameObject());
}

TEST_F(PopupTest, OnlyThePopupOnTopCloses) {
  Popup* lower = make(popupStyles::Plain, "lower");
  Popup* upper = make(popupStyles::Plain, "upper");
  lower->Open();
  upper->Open();
  // Ignored as a whole: the popup stays open and keeps its entry. Once the upper one has closed,
  // the same call works.
  lower->Close();
  EXPECT_TRUE(lower->isOpen());
  EXPECT_EQ(BackButton::depth(), 2u);
  upper->Close();
  lower->Close();
  EXPECT_EQ(BackButton::depth(), 0u);
}

TEST_F(PopupTest, TheCloseButtonWakesAfterThePopupsDelay) {
  struct Case {
    const char* name;
    PopupStyle style;
    // Times just before and after the button wakes, a tenth of a second to either side of 2, 1 and
    // 1.5.
    double before, after;
  };
  const Case cases[] = {
      {"rate", popupStyles::Rate, 1.9, 2.1},
      {"share", popupStyles::Share, 0.9, 1.1},
      {"connect", popupStyles::Connect, 1.4, 1.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    Popup* p = make(c.style, c.name);
    EXPECT_FALSE(p->closeButton->interactable) << "unclickable from the start";
    p->Open();
    h.advance(c.before);
    EXPECT_FALSE(p->closeButton->interactable);
    // Advances by the difference, since the time before has already been spent.
    h.advance(c.after - c.before);
    EXPECT_TRUE(p->closeButton->interactable);
    p->Close();
    // Outlasts the second after which a closed popup hides, so the reopening starts from a hidden
    // popup.
    h.advance(1.1);
    p->Open();
    EXPECT_TRUE(p->closeButton->interactable) << "made unclickable only when the popup was made";
    engine::destroy(p->gameObject());
    h.frames(1);
  }
  Popup* atOnce = make(popupStyles::RemoveAds, "remove ads");
  atOnce->Open();
  h.frames(2);
  EXPECT_TRUE(atOnce->closeButton->interactable) << "a delay of 0 wakes it on the next frame";
}

TEST_F(PopupTest, InLevelPopupsHoldTheBoardWhileOpen) {
  Popup* p = make(popupStyles::BoosterBuy);
  p->Open();
  EXPECT_TRUE(GameManager::gamePaused);
  p->Close();
  EXPECT_FALSE(GameManager::gamePaused);
}

TEST_F(PopupTest, TheSettingsPanelSlidesInInsteadOfPoppingIn) {
  Popup* p = make(popupStyles::Setting);
  // An x away from the resting place of 150, so that the slide shows and the way back can be
  // checked against 500.
  p->transform()->setLocalPosition({500, 10, 0});
  p->Open();
  h.advance(0.3);
  EXPECT_NEAR(p->transform()->localPosition().x, 150.0f, 0.5f);
  EXPECT_FLOAT_EQ(scaleX(p), 1.0f);
  h.advance(0.3);
  EXPECT_NEAR(tintAlpha(p), 0.5f, 0.02f) << "the panel's lighter backdrop";
  p->Close();
  h.advance(0.6);
  EXPECT_NEAR(p->transform()->localPosition().x, 500.0f, 0.5f);
  // 1.6 seconds after Close the usual hide would be long over, so the panel is exempt from it.
  h.advance(1);
  EXPECT_TRUE(p->gameObject()->activeSelf()) << "the panel stays in its scene";
}

}  // namespace
