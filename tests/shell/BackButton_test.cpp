// The popup stack and the back key: the key closes the top popup only, never one it uncovers, and not in
// the half second after a popup opened.
#include "shell/BackButton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

using engine::GameObject;

namespace {

// A popup that closes itself when the back key asks and it is the top one.
class FakePopup : public engine::Component {
 public:
  int closes = 0;
  // Kept apart from listen() so that a test can choose the listening order independently of the
  // stack order.
  void open() { BackButton::Instance()->Add(gameObject()); }
  void listen() { BackButton::CloseCurrentPopupEvent.add(this, &FakePopup::closeByBack); }
  void closeByBack() {
    // Remove() without an argument takes the top entry, so this check must come first; otherwise a
    // lower popup would take the upper one off the stack.
    if (!BackButton::IsTop(gameObject())) return;
    ++closes;
    BackButton::Instance()->Remove();
    BackButton::CloseCurrentPopupEvent.remove(this, &FakePopup::closeByBack);
  }
  // The event is static and outlives the popup. Without this it would go on holding a destroyed
  // component.
  void onDestroy() override { BackButton::CloseCurrentPopupEvent.removeAll(this); }
};

struct BackKey : ::testing::Test {
  harness::Harness h;
  void SetUp() override { BackButton::resetStatics(); }
  void TearDown() override { BackButton::resetStatics(); }
  // Opens and then listens, so of two popups made this way the lower one also listens first.
  FakePopup* popup(const std::string& name) {
    auto* p = GameObject::create(name)->addComponent<FakePopup>();
    p->open();
    p->listen();
    return p;
  }
};

TEST_F(BackKey, ClosesOnlyTheTopPopupWhicheverListenedFirst) {
  // The harder round is the one where the top popup listens first: it removes itself, the lower
  // one becomes top, and that one's handler is still to be called for the same press. Its IsTop
  // check alone would then let it close too.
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
    // Past the half second in which the key is ignored after opening.
    h.advance(0.6);
    harness::pressBack();
    EXPECT_EQ(upper->closes, 1);
    EXPECT_EQ(lower->closes, 0) << "uncovered by the key, not closed by it";
    EXPECT_EQ(BackButton::CurrentPopup(), lower->gameObject());
    // No time passes before this press: a closing popup does not start the half second again, only
    // an opening one does.
    harness::pressBack();
    EXPECT_EQ(lower->closes, 1);
    EXPECT_EQ(BackButton::CurrentPopup(), nullptr);
    harness::pressBack();  // nothing left: nothing happens
    EXPECT_EQ(lower->closes + upper->closes, 2);
    // Both go before the next round, with a frame for the destruction to take effect, so it starts
    // without leftover popups.
    engine::destroy(lower->gameObject());
    engine::destroy(upper->gameObject());
    h.frames(1);
  }
}

TEST_F(BackKey, IsIgnoredForHalfASecondAfterAPopupOpens) {
  FakePopup* p = popup("p");
  h.advance(0.4);
  harness::pressBack();
  EXPECT_EQ(p->closes, 0);
  // 0.4 + 0.12 = 0.52 s, just past the half second; the press at 0.4 s is dropped, not kept for
  // later.
  h.advance(0.12);
  harness::pressBack();
  EXPECT_EQ(p->closes, 1);
}

TEST_F(BackKey, PopupsDestroyedOnTheStackAreSkipped) {
  FakePopup* lower = popup("lower");
  FakePopup* upper = popup("upper");
  // Destroyed without Remove(), so the stack itself has to pass over the dead entry, both for the
  // top popup and for the depth.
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
  // Given an object, Remove takes out that entry wherever it lies, and the top popup stays
  // current.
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

TEST_F(BackKey, ASecondWatcherNeverHandlesTheKeyAgain) {
  BackButton* first = BackButton::Instance();
  // Made by hand, past Instance(). It must switch itself off: two active watchers would each
  // handle the press, the first closing the upper popup and the second the lower.
  auto* second = GameObject::create("BackButton")->addComponent<BackButton>();
  EXPECT_EQ(BackButton::Instance(), first);
  EXPECT_FALSE(second->enabled());
  FakePopup* lower = popup("lower");
  FakePopup* upper = popup("upper");
  h.advance(0.6);
  harness::pressBack();
  h.frames(1);
  EXPECT_EQ(upper->closes, 1);
  EXPECT_EQ(lower->closes, 0) << "one press closes one popup";
}

}  // namespace
