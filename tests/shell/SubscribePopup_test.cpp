// The subscription and feedback popup: the address check, the field shown when no address is known, the
// subscription recorded once accepted, and the feedback form opened from the exit popup.
#include "shell/SubscribePopup.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WebGet.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/BackButton.h"
#include "shell/ExitPopup.h"
#include "shell/services/commonData.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Checks the address rule by itself, then drives a hand-built popup through opening, typing and
// submitting. Open() chooses between the subscription and feedback forms and decides which fields
// show, so it comes before Subscribe(). An accepted submit is judged by the stored preference and
// by the web requests recorded. Both outlast the popup, as do the popup stack and the known
// address.
TEST(MailAddress, IsCheckedAsAnAddress) {
  const std::pair<const char*, bool> cases[] = {
      {"a@b.co", true},          {"ann.lee+news@mail.example.org", true}, {"a@b.c", false},
      {"ab@cd", false},          {"no-at-sign.org", false},               {"two@@mail.org", false},
      {"a@b@mail.org", false},   {"ann lee@mail.org", false},            {"ann@mail..org", false},
      {"ann@-mail.org", false},  {".ann@mail.org", false},                {"ann.@mail.org", false},
      {"ann@mail.org\n", false}, {"ann@mail.org;rm", false},              {"\"x\"@mail.org", false},
      {"", false}};
  for (auto [text, ok] : cases) EXPECT_EQ(SubscribePopup::isMailAddress(text), ok) << '"' << text << '"';
}

struct Subscribe : ::testing::Test {
  harness::Harness h;
  SubscribePopup* form = nullptr;
  engine::InputField* mail = nullptr;
  engine::InputField* message = nullptr;
  engine::Toggle *like = nullptr, *dislike = nullptr;
  GameConfigs2015* lib = nullptr;

  void SetUp() override {
    reset();
    // The object that receives subscriptions is created before the popup, so it is already there
    // when an address is submitted.
    lib = GameObject::create("GameConfigs2015")->addComponent<GameConfigs2015>();
    h.engine().beginBuild();
    GameObject* root = GameObject::create("SubscribePopup");
    root->addComponent<engine::Image>();
    form = root->addComponent<SubscribePopup>();
    // The helpers hang each control under the popup's root, and the pointers are handed to the
    // form before endBuild wakes it.
    auto field = [&](const char* name) {
      GameObject* g = GameObject::create(name);
      g->transform()->setParent(root->transform(), false);
      return g->addComponent<engine::InputField>();
    };
    mail = field("MyEmail");
    message = field("FeedbackMsg");
    auto toggle = [&](const char* name) {
      GameObject* g = GameObject::create(name);
      g->transform()->setParent(root->transform(), false);
      auto* t = g->addComponent<engine::Toggle>();
      // The start state is set without a notification, so no change handler runs while the form is
      // still being put together.
      t->setIsOnWithoutNotify(false);
      return t;
    };
    like = toggle("Like");
    dislike = toggle("Dislike");
    form->MyEmail = mail;
    form->feedbackMsg = message;
    form->toggleLike = like;
    form->toggleDisLike = dislike;
    form->Heading = GameObject::create("Heading")->addComponent<engine::Text>();
    form->description = GameObject::create("Description");
    h.engine().endBuild();
    h.frames(1);
  }
  void TearDown() override { reset(); }
  static void reset() {
    SubscribePopup::resetStatics();
    BackButton::resetStatics();
    GameConfigs2015::resetStatics();
    // A known address left over from another test would hide the address field and change what
    // Subscribe() submits.
    gameConfigs::myEmailJava.clear();
    commonData::isPopupOpened = false;
    // The recorded requests are static too, and the tests read the first entry by position.
    engine::platform::WebGet::reset();
  }
  static bool logged(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Subscribe, WithNoKnownAddressTheFieldShowsAndATypedAddressSubscribes) {
  // False asks for the subscription form: the address field and description show, while the
  // message and the like switches stay hidden.
  ASSERT_TRUE(form->Open(false));
  EXPECT_TRUE(mail->gameObject()->activeSelf()) << "the player must be able to type one";
  EXPECT_FALSE(message->gameObject()->activeSelf());
  EXPECT_FALSE(like->gameObject()->activeSelf());
  EXPECT_TRUE(form->description->activeSelf());
  mail->setText("ann@mail.org");
  engine::log::startCapture();
  EXPECT_TRUE(form->Subscribe());
  h.frames(2);
  const auto lines = engine::log::stopCapture();
  EXPECT_TRUE(logged(lines, "Subscribed Successfully...!"));
  // Searching for the part before the domain also catches a log line that holds just a piece of
  // the address.
  EXPECT_FALSE(logged(lines, "ann@")) << "the address is never logged";
  EXPECT_EQ(PlayerPrefs::getInt(SubscribePopup::PREF_KEY, 0), 1);
  EXPECT_FALSE(form->isOpen());
  ASSERT_EQ(engine::platform::WebGet::recorded().size(), 1u) << "handed to the e-mail collector";
  // The first query parameter carries the address.
  EXPECT_EQ(engine::platform::WebGet::recorded()[0].query[0].second, "ann@mail.org");
}

TEST_F(Subscribe, AShortOrMalformedAddressIsRefusedAndThePopupStays) {
  ASSERT_TRUE(form->Open(false));
  for (const char* bad : {"a@b.c", "", "not an address", "ann@mail"}) {
    mail->setText(bad);
    // Capture is restarted for each entry, so the message found belongs to this attempt and not to
    // an earlier one.
    engine::log::startCapture();
    EXPECT_FALSE(form->Subscribe()) << bad;
    EXPECT_TRUE(logged(engine::log::stopCapture(), SubscribePopup::kInvalidMail)) << bad;
    EXPECT_TRUE(form->isOpen());
    // Testing for the key itself is stricter than reading its value: a refusal must not store even
    // a 0.
    EXPECT_FALSE(PlayerPrefs::hasKey(SubscribePopup::PREF_KEY));
  }
  mail->setText("ann@mail.org");
  EXPECT_TRUE(form->Subscribe()) << "the corrected address is the one taken";
  // The first recorded request holds the corrected address, which also shows that none of the
  // refused ones was sent.
  EXPECT_EQ(engine::platform::WebGet::recorded().at(0).query[0].second, "ann@mail.org");
}

TEST_F(Subscribe, AKnownAddressIsSubmittedWithoutTheField) {
  // The address is set before Open(), which is where the form decides whether the field is needed.
  // The hidden field stays empty, so Subscribe() has to use the known address.
  gameConfigs::myEmailJava = "known@mail.org";
  ASSERT_TRUE(form->Open(false));
  EXPECT_FALSE(mail->gameObject()->activeSelf());
  EXPECT_TRUE(form->Subscribe());
  EXPECT_EQ(PlayerPrefs::getInt(SubscribePopup::PREF_KEY, 0), 1);
}

TEST_F(Subscribe, TheFeedbackFormRecordsTheSubscriptionButUploadsNoAddress) {
  ASSERT_TRUE(form->Open(true));
  EXPECT_TRUE(form->isFeedBackForm());
  EXPECT_TRUE(message->gameObject()->activeSelf());
  EXPECT_TRUE(like->gameObject()->activeSelf());
  EXPECT_TRUE(dislike->gameObject()->activeSelf());
  EXPECT_FALSE(form->description->activeSelf());
  // An address is typed although this is the feedback form, so the empty request list below proves
  // it was held back and not simply missing.
  mail->setText("ann@mail.org");
  like->setIsOn(true);
  EXPECT_TRUE(form->Subscribe());
  // These frames give a delayed request time to appear before the list is expected to be empty.
  h.frames(2);
  EXPECT_EQ(PlayerPrefs::getInt(SubscribePopup::PREF_KEY, 0), 1);
  EXPECT_TRUE(engine::platform::WebGet::recorded().empty()) << "a feedback submit is not a subscription";
}

TEST_F(Subscribe, TheExitPopupsFeedbackButtonOpensTheFeedbackForm) {
  // The exit popup is given no reference to the form, so it has to find the existing one itself.
  auto* exit = GameObject::create("ExitPopup")->addComponent<ExitPopup>();
  h.frames(1);
  exit->OpenFeedBack();
  EXPECT_TRUE(form->isOpen());
  EXPECT_TRUE(form->isFeedBackForm());
  EXPECT_EQ(BackButton::CurrentPopup(), form->gameObject()) << "the back key closes it first";
}

}  // namespace
