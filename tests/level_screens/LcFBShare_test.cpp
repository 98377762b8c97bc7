// The friend-beaten page: its three slots close up from the end, names show their first word, and the
// notice to the beaten friend goes out encoded, over https only, and only while logged in.
#include "level_screens/LcFBShare.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/TeskLevelParserXML.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/net/Http.h"
#include "engine/platform/WebGet.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level_screens/LevelComplete.h"
#include "shell/services/BackButton.h"
#include "social/FBMainMenu.h"
#include "social/FriendsList.h"
#include "social/SliderControlHorizontal.h"
#include "support/Harness.h"

using engine::GameObject;
using Slot = LcFBShare::Slot;

namespace {

// A page with three friend slots under one parent, each slot holding a score and a name text.
// Every test starts logged in, because the page fills its texts and sends its notice only then.
struct ShareTest : ::testing::Test {
  harness::Harness h;
  LcFBShare* page = nullptr;
  GameObject* groups[3] = {};
  void SetUp() override {
    // The page works through statics that outlive a test, so they are cleared before the page is
    // built as well as afterwards. A request left in a log would upset the tests that count them.
    reset();
    FBMainMenu::IsLoggedIn = true;
    GameObject* root = GameObject::create("LcFBShare");
    root->addComponent<engine::Image>();
    page = root->addComponent<LcFBShare>();
    GameObject* parent = GameObject::create("friendsParent");
    parent->transform()->setParent(root->transform());
    // x and z are not zero, so a move that overwrote them instead of changing y alone would show.
    parent->transform()->setLocalPosition({5, 0, 2});
    page->friendsParent = parent;
    // The page has a separate field for each slot's texts. These arrays hold the addresses of
    // those fields, so the loop can assign them by slot index.
    engine::Ref<engine::Text>* scores[] = {&page->FrndScoreText, &page->FrndscoreText2, &page->FrndscoreText3};
    engine::Ref<engine::Text>* names[] = {&page->beatedName, &page->beatedNametext2, &page->beatedNametext3};
    for (int i = 0; i < 3; ++i) {
      groups[i] = GameObject::create("slot" + std::to_string(i));
      groups[i]->transform()->setParent(parent->transform());
      *scores[i] = text(groups[i]);
      *names[i] = text(groups[i]);
    }
    page->MyscoreTxt = text(root);
    page->myName = text(root);
    page->FrndProfilepic = GameObject::create("pic")->addComponent<engine::Image>();
    // Marks the picture the scene came with, so a test can tell whether the page replaced it.
    page->FrndProfilepic->sprite = "scene_pic";
  }
  void TearDown() override { reset(); }
  static void reset() {
    BackButton::resetStatics();
    FBMainMenu::resetStatics();
    BeatenFriends::reset();
    LcFBShare::resetStatics();
    SliderControlHorizontal::resetStatics();
    LevelComplete::resetStatics();
    engine::platform::WebGet::reset();
    engine::Http::clearRequestLog();
  }
  static engine::Text* text(GameObject* parent) {
    GameObject* o = GameObject::create("text");
    o->transform()->setParent(parent->transform());
    return o->addComponent<engine::Text>();
  }
  float parentY() const { return page->friendsParent->transform()->localPosition().y; }
};

// A score of "--" marks an empty slot. Each slot hidden moves the parent down by 40: none gives 0,
// one gives -40 and two give -80.
TEST_F(ShareTest, EmptySlotsCloseUpFromTheEndAndTheGroupMovesDown) {
  struct Case {
    const char* second;
    const char* third;
    bool shown2, shown3;
    float y;
  };
  // The last case has a third score but no second. The third slot is hidden too, since slots close
  // up from the end, and y is -80 as if both were empty.
  const Case cases[] = {{"--", "--", false, false, -80}, {"4100", "--", true, false, -40}, {"4100", "3900", true, true, 0},
                        {"--", "3900", false, false, -80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.second) + " " + c.third);
    // The call moves the parent and hides groups, so both are put back to keep one case from
    // leaning on the one before.
    page->friendsParent->transform()->setLocalPosition({5, 0, 2});
    for (GameObject* g : groups) g->setActive(true);
    page->SetPlayersDetails({"4500", "Ann Lee", "pic_a"}, {c.second, "Bo Ray", ""}, {c.third, "Cy", ""});
    EXPECT_TRUE(groups[0]->activeSelf()) << "the first slot always shows";
    EXPECT_EQ(groups[1]->activeSelf(), c.shown2);
    EXPECT_EQ(groups[2]->activeSelf(), c.shown3);
    EXPECT_FLOAT_EQ(parentY(), c.y);
    EXPECT_FLOAT_EQ(page->friendsParent->transform()->localPosition().x, 5) << "x and z stay";
    EXPECT_FLOAT_EQ(page->friendsParent->transform()->localPosition().z, 2);
  }
  // The names are the same in every case, so one check after the loop is enough. "Ann Lee" is cut
  // at the blank, while "Cy" has none and stays whole.
  EXPECT_EQ(page->beatedName->text, "Ann") << "first word only";
  EXPECT_EQ(page->beatedNametext2->text, "Bo");
  EXPECT_EQ(page->beatedNametext3->text, "Cy");
  EXPECT_EQ(page->FrndScoreText->text, "4500");
  EXPECT_EQ(page->FrndProfilepic->sprite, "pic_a");
  EXPECT_EQ(page->myName->text, "");
}

// The score sent is the player's own 5200, not the friend's 4500. Score, level and token come from
// statics, so they are set before the call that sends the notice.
TEST_F(ShareTest, TheNoticeCarriesTheScoreAndLevelAndGoesToTheBeatenFriend) {
  BeatenFriends::CurrentPlayerLevelScore = 5200;
  TeskLevelParserXML::currentLevel = 12;
  SliderControlHorizontal::beatedPushtoken = "tok123";
  page->SetPlayersDetails({"4500", "Ann", ""}, {"--", "--", ""}, {"--", "--", ""});
  // With the relay address left as the reset leaves it, the request is recorded here as a path and
  // separate fields, not yet encoded.
  const auto& sent = engine::platform::WebGet::recorded();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, LcFBShare::kRelayPath);
  EXPECT_EQ(sent[0].query, (engine::HttpFields{{"histoken", "tok123"}, {"hisname", ""}, {"hisscore", "5200"}, {"hislevel", "12"}}));
  EXPECT_EQ(page->MyscoreTxt->text, "5200");
  TeskLevelParserXML::currentLevel = 0;
}

// Takes the request in three stages: the address built from its fields, what the log keeps of an
// https request, and the refusal of a plain-http relay.
TEST_F(ShareTest, TheRelayRequestEncodesEveryValueAndGoesOnlyOverHttps) {
  // A token made to smuggle in a key of its own stays one value.
  const std::string token = "a&hislevel=999&b=c d";
  const std::string url = LcFBShare::relayUrl("https://relay.example", LcFBShare::pushQuery(token, "Jo Bo", "10", "3"));
  const std::string head = "https://relay.example" + LcFBShare::kRelayPath + "?";
  // rfind with position 0 can match only at the start, so this checks that the address begins with
  // head.
  ASSERT_EQ(url.rfind(head, 0), 0u) << url;
  std::vector<std::pair<std::string, std::string>> pairs;
  // The split comes before any decoding. Were the token's two '&' left bare, there would be six
  // parts instead of four and the comparison of pairs below would fail.
  for (const std::string& part : engine::split(url.substr(head.size()), '&')) {
    const size_t eq = part.find('=');
    ASSERT_NE(eq, std::string::npos) << part;
    EXPECT_EQ(part.find('=', eq + 1), std::string::npos) << "no bare '=' in a value: " << part;
    // Only the part after the first '=' is decoded, which gives back the token with its own '&'
    // and '='.
    pairs.emplace_back(part.substr(0, eq), engine::Http::urlDecode(part.substr(eq + 1)));
  }
  EXPECT_EQ(pairs, (engine::HttpFields{{"histoken", token}, {"hisname", "Jo Bo"}, {"hisscore", "10"}, {"hislevel", "3"}}));
  EXPECT_NE(url.find("hisname=Jo%20Bo"), std::string::npos) << "a blank as %20";

  // Sent over https: the token and the key stay out of the request log.
  LcFBShare::relayAddress = "https://127.0.0.1:9";
  LcFBShare::relayKey = "relay-secret";
  // The relay is a loopback address, so no outside host is contacted. The checks read the logged
  // request and do not depend on an answer.
  page->sendPush(token, "", "10", "3");
  auto log = engine::Http::requestLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].url.find("hislevel=999"), std::string::npos);
  // "a%26" is how the encoded token begins. The check above looks for the token's plain text, and
  // this one for its encoded form.
  EXPECT_EQ(log[0].url.find("a%26"), std::string::npos) << "the token is masked in the log";
  bool keySent = false;
  // The header's name must appear in the log while its value must not be the key, so both are
  // checked: a missing header would otherwise pass as a hidden key.
  for (const auto& [name, value] : log[0].headers) {
    EXPECT_NE(value, "relay-secret") << "the key is never logged";
    keySent = keySent || name == "X-Relay-Key";
  }
  EXPECT_TRUE(keySent);

  // The https request is dropped from the log first, so an empty log afterwards speaks for the
  // plain-http call alone.
  engine::Http::clearRequestLog();
  LcFBShare::relayAddress = "http://relay.example";
  page->sendPush(token, "", "10", "3");
  EXPECT_TRUE(engine::Http::requestLog().empty()) << "a plain-http relay gets nothing";
  EXPECT_TRUE(engine::platform::WebGet::recorded().empty());
}

// The beaten friend's score and name are set, so there is something to fill in. That the texts
// stay empty is then due to the login and not to missing data.
TEST_F(ShareTest, LoggedOutItStillOpensAndClosesButFillsAndSendsNothing) {
  FBMainMenu::IsLoggedIn = false;
  LevelComplete::IsFBScoreBeaten = true;
  BeatenFriends::beatedScore = "4500";
  BeatenFriends::beatedPersonName = "Ann";
  h.frames();
  ASSERT_TRUE(page->Open());
  EXPECT_EQ(page->FrndScoreText->text, "") << "the scene's content stays";
  EXPECT_EQ(page->FrndProfilepic->sprite, "scene_pic");
  EXPECT_TRUE(engine::platform::WebGet::recorded().empty());
  EXPECT_EQ(BackButton::CurrentPopup(), page->gameObject());
  // Close clears the flag and leaves the popup stack at once, but the object is switched off only
  // later, so that is checked after 1.1 s.
  page->Close();
  EXPECT_FALSE(LevelComplete::IsFBScoreBeaten);
  EXPECT_EQ(BackButton::depth(), 0u);
  h.advance(1.1);
  EXPECT_FALSE(page->gameObject()->activeSelf());
}

// Close acts only when the page is the top popup. The flag is raised after Open, so finding it
// still set shows that Close stopped before its own clearing of it.
TEST_F(ShareTest, CloseWhileAnotherPopupIsOnTopDoesNothing) {
  h.frames();
  page->Open();
  LevelComplete::IsFBScoreBeaten = true;
  BackButton::Instance()->Add(GameObject::create("other"));
  page->Close();
  EXPECT_TRUE(LevelComplete::IsFBScoreBeaten);
  EXPECT_TRUE(page->isOpen());
}

}  // namespace
