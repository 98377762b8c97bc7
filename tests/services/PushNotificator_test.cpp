/*
 * Feeds queued pushes to PushNotificator and checks the static fields, preferences and client tags
 * they leave behind. A test puts a notification in the fixture's queue, a frame lets the push
 * client take it through the replaced transport, and the notificator turns its data pairs into its
 * own statics or those of GameConfigs2015. Reminder tests call the notificator directly and look
 * at the local schedule. Where a time is compared, WallClock is fixed first so that the expected
 * second is exact.
 */
#include "services/inhouse/PushNotificator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/inhouse/GameConfigs2015.h"
#include "support/Harness.h"

using engine::PlayerPrefs;
using engine::platform::PushClient;
using engine::platform::PushData;
using engine::platform::PushNotification;

namespace {

// Delivers the notifications a test queues, as the push service would.
struct QueuedPushes : engine::platform::PushTransport {
  // Points at the fixture's vector without owning it, so the vector must still exist whenever take
  // is called.
  std::vector<PushNotification>* queue;
  explicit QueuedPushes(std::vector<PushNotification>* q) : queue(q) {}
  // The exchange hands over the whole queue and leaves it empty, so a push is delivered once even
  // when take is called again on a later frame.
  std::vector<PushNotification> take() override { return std::exchange(*queue, {}); }
};

struct PushTest : ::testing::Test {
  harness::Harness h;
  std::vector<PushNotification> queue;
  void SetUp() override {
    PushNotificator::resetStatics();
    GameConfigs2015::resetStatics();
    auto* p = engine::GameObject::create("push")->addComponent<PushNotificator>();
    // Set before the first frame, because the client is started with this number during that
    // frame.
    p->senderNumber = "123456";
    PushClient::installTransport(std::make_unique<QueuedPushes>(&queue));
    h.frames(1);
  }
  void TearDown() override {
    PushNotificator::resetStatics();
    GameConfigs2015::resetStatics();
  }
  // Queues one push and runs the frames that deliver it. active says whether the app was already
  // in use when the push came.
  void open(PushData data, bool active = false) {
    queue.push_back({"msg", std::move(data), active});
    h.frames(2);
  }
};

}  // namespace

TEST_F(PushTest, StartsTheClientWithItsSettingsAndNoInAppAlerts) {
  EXPECT_TRUE(PushClient::initialised());
  EXPECT_EQ(PushClient::appId(), "7c3d9b20-1e48-4d6a-9f07-3b5c8e2a6d41");
  EXPECT_EQ(PushClient::senderNumber(), "123456");
  EXPECT_FALSE(PushClient::inAppAlerts());
}

TEST_F(PushTest, ARewardNoticeFillsTheRecordAndTagsItsType) {
  open({{"reward", "1"}, {"type", "3"}, {"coins", "100"}, {"heading", "H"}, {"desc", "a_b_c"}});
  EXPECT_TRUE(PushNotificator::isPushReward);
  // The tag name ends in the notice's type: type 3 sets C3.
  EXPECT_EQ(PushClient::tag("C3"), "1");
  EXPECT_EQ(PushNotificator::PushCoins, 100);
  // Each underscore in desc becomes a line break, so "a_b_c" gives three lines and a lone "_"
  // gives just the break.
  EXPECT_EQ(PushNotificator::PushDesc, "a\nb\nc");
  EXPECT_EQ(PushNotificator::pushShareDesc, "");
  open({{"reward", "1"}, {"type", "1"}, {"coins", "1"}, {"heading", "H"}, {"desc", "_"}, {"sharemsg", "s"}});
  EXPECT_EQ(PushNotificator::PushDesc, "\n");
  EXPECT_EQ(PushNotificator::pushShareDesc, "s");
}

TEST_F(PushTest, LivesAndDiscountDataActOnlyWhenOpenedFromOutside) {
  engine::platform::WallClock::fix(1'700'000'000);
  const PushData data{{"fulllives", "1"}, {"inappdiscount", "1"}, {"token", "secret-token"}};
  engine::log::startCapture();
  // With the app already in use, neither flag may be set and no date may be stored. The same data
  // is sent again below as opened from outside, and then it acts.
  open(data, /*active=*/true);
  auto lines = engine::log::stopCapture();
  EXPECT_FALSE(PlayerPrefs::hasKey("GivenLives"));
  EXPECT_FALSE(GameConfigs2015::GotUnlimitedLives || GameConfigs2015::DiscountPush);
  for (const auto& l : lines) EXPECT_EQ(l.find("secret-token"), std::string::npos) << "data values are never logged";
  open(data);
  EXPECT_TRUE(GameConfigs2015::GotUnlimitedLives);
  EXPECT_TRUE(GameConfigs2015::DiscountPush);
  EXPECT_EQ(PlayerPrefs::getString("GivenLives", ""), engine::platform::WallClock::localDateText(1'700'000'000));
}

TEST_F(PushTest, ANotificationWithoutDataOnlyLogs) {
  // nullopt is a push with no data at all, so there are no pairs to read.
  queue.push_back({"hello", std::nullopt, false});
  h.frames(2);
  EXPECT_FALSE(PushNotificator::isPushReward);
  EXPECT_FALSE(GameConfigs2015::GotUnlimitedLives);
}

TEST_F(PushTest, TagsLastFromRunToRun) {
  PushNotificator::setPushTag("LALF", "2");
  // Drops the client's state as a new run would, so the tag must come back from storage.
  PushClient::reset();
  EXPECT_EQ(PushClient::tag("LALF"), "2");
}

TEST(WallClock, DateTextReadsBackToTheSecondAndRefusesOtherForms) {
  // Each instant goes to local date text and back; equality shows that no seconds are lost on the
  // way.
  for (std::time_t t : {std::time_t{0}, std::time_t{1'700'000'000}, std::time_t{1'893'456'000}})
    EXPECT_EQ(engine::platform::WallClock::parseLocalDateText(engine::platform::WallClock::localDateText(t)), t);
  // Refused are an empty text, month 13, 30 February, single digits, dashes in place of slashes,
  // and second 60 with a trailing letter.
  for (const char* bad : {"", "13/01/2024 00:00:00", "02/30/2024 10:00:00", "1/1/2024 00:00:00",
                          "01-01-2024 00:00:00", "01/01/2024 00:00:60x"})
    EXPECT_FALSE(engine::platform::WallClock::parseLocalDateText(bad)) << bad;
}

TEST_F(PushTest, TheWeeklyReminderIsMovedOnAtEachStartAndOutlivesTheRun) {
  using engine::platform::LocalNotifications;
  using engine::platform::WallClock;
  WallClock::fix(1'700'000'000);
  // 259200 seconds are three days, so the reminder is due at 1,700,259,200.
  PushNotificator::ShowwklylNotification(259200);
  auto first = LocalNotifications::scheduled();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].fireAt, 1'700'000'000 + 259200);
  const auto& texts = PushNotificator::localNotifList;
  // The text is chosen from a list, so the test asks for membership and not for one fixed text.
  EXPECT_NE(std::find(texts.begin(), texts.end(), first[0].text), texts.end());
  EXPECT_EQ(PlayerPrefs::getInt("wklyNotificationID", 0), first[0].id);

  // The next run: the stored id names the reminder to replace.
  WallClock::fix(1'700'100'000);
  // The statics are cleared but the preferences stay, as between two runs. The reminder must move
  // to 1,700,359,200, counted from the new start.
  PushNotificator::resetStatics();
  LocalNotifications::reset();
  PushNotificator::ShowwklylNotification(259200);
  auto second = LocalNotifications::scheduled();
  ASSERT_EQ(second.size(), 1u) << "one weekly reminder, never a pile of them";
  EXPECT_EQ(second[0].fireAt, 1'700'100'000 + 259200);
  EXPECT_EQ(PushNotificator::wklyNotificationID, second[0].id);

  PushNotificator::ShowwklylNotification(0);
  EXPECT_TRUE(LocalNotifications::scheduled().empty()) << "no time: the old one is cancelled, none is made";
  // Lets the clock run again so that a later test does not inherit the fixed time.
  WallClock::fix(std::nullopt);
}
