// The map's connect popup: the close button wakes late, the back key closes it only from the top, and its
// next-popup handler runs once.
#include "social/ConnectPopUp.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/services/BackButton.h"
#include "shell/services/commonData.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;

namespace {

// Each test starts and ends with cleared statics, because the popup stack, the popup instance and
// the opened flag outlive a single test. Awake runs inside addComponent, so closeButton is
// assigned only after it.
struct ConnectPopUpTest : ::testing::Test {
  harness::Harness h;
  ConnectPopUp* popup = nullptr;
  engine::Button* close = nullptr;
  void SetUp() override {
    reset();
    GameObject* o = GameObject::create("ConnectPopUp");
    o->addComponent<engine::Image>();
    GameObject* b = GameObject::create("Close");
    b->transform()->setParent(o->transform());
    close = b->addComponent<engine::Button>();
    popup = o->addComponent<ConnectPopUp>();
    popup->closeButton = close;
    // The component made after its close button, as the scene makes it: awake has run.
    close->interactable = false;
    h.frames();
  }
  void TearDown() override { reset(); }
  static void reset() {
    BackButton::resetStatics();
    ConnectPopUp::resetStatics();
    commonData::isPopupOpened = false;
  }
};

TEST_F(ConnectPopUpTest, StartsHiddenAndTheCloseButtonWakesAfterASecondAndAHalf) {
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(ConnectPopUp::Instance(), popup);
  ASSERT_TRUE(popup->Open());
  EXPECT_EQ(BackButton::CurrentPopup(), popup->gameObject());
  // 1.4 s after opening the button is still off; 0.2 s more makes 1.6 s, just past the 1.5 s
  // delay.
  h.advance(1.4);
  EXPECT_FALSE(close->interactable);
  h.advance(0.2);
  EXPECT_TRUE(close->interactable);
  popup->Close();
  h.advance(1.1);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "hidden a second after the close";
  // No time passes between this second Open and the check, so the button must still be on from the
  // first opening rather than being woken again.
  popup->Open();
  EXPECT_TRUE(close->interactable) << "nothing makes it unclickable again";
}

TEST_F(ConnectPopUpTest, TheNextPopupHandlerRunsOnceAndOnlyForACloseFromTheTop) {
  int chained = 0;
  ConnectPopUp::ClosePopupEvent.add("map", [&chained] { ++chained; });
  popup->Open();
  // With another object on top of the stack, Close is refused and must leave the handler
  // registered, since the later close by the back key still has to run it.
  GameObject* other = GameObject::create("other");
  BackButton::Instance()->Add(other);
  popup->Close();
  EXPECT_TRUE(popup->isOpen()) << "another popup is on top";
  EXPECT_EQ(chained, 0);
  BackButton::Instance()->Remove();
  h.advance(0.6);
  harness::pressBack();
  h.frames();
  EXPECT_FALSE(popup->isOpen()) << "the back key closes it once it is on top";
  EXPECT_EQ(chained, 1);
  h.advance(0.5);
  popup->Open();
  h.advance(0.6);
  // No handler was added after the first close, so this close finds none and the count stays at 1.
  popup->Close();
  EXPECT_EQ(chained, 1) << "one-shot";
}

TEST_F(ConnectPopUpTest, OpeningAgainSoonAfterACloseKeepsItShown) {
  popup->Open();
  popup->Close();
  h.advance(0.5);
  popup->Open();
  // This is 0.5 + 0.8 = 1.3 s after the close, past the one second at which the old hide would
  // have struck.
  h.advance(0.8);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the pending hide was cancelled";
  EXPECT_TRUE(popup->isOpen());
}

}  // namespace
