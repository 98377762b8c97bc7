// Without a social server the map's friends and requests buttons cannot reach anyone: each tap says so on
// the screen, once, in the player's language.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "shell/services/Notice.h"
#include "shell/services/languageSetup.h"
#include "support/AssembledGame.h"

namespace {

using harness::AssembledGame;

struct Case {
  const char* button;
  const char* language;
  const char* says;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.button << " in " << c.language; }

class SocialNotice : public testing::TestWithParam<Case> {};

std::string noticeText() {
  engine::GameObject* notice = Notice::showing();
  if (!notice) return "";
  engine::Transform* line = notice->transform()->find("Notice/NoticeText");
  return line ? line->gameObject()->getComponent<engine::Text>()->text : "";
}

TEST_P(SocialNotice, EachTapSaysWhyInThePlayersLanguage) {
  const Case& c = GetParam();
  AssembledGame game(1, [&](engine::Engine&) { engine::PlayerPrefs::setString(languageSetup::kLanguagePref, c.language); });
  ASSERT_TRUE(game.toMap() && game.settleMap());
  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    ASSERT_TRUE(game.press(c.button));
    // The stand-in answers the login on a later frame.
    ASSERT_TRUE(game.runUntil([] { return Notice::showing() != nullptr; }, 1));
    EXPECT_EQ(noticeText(), c.says);
    // It goes by itself, and no second one follows the same tap.
    ASSERT_TRUE(game.runUntil([] { return Notice::showing() == nullptr; }, Notice::kSeconds + 1));
    game.advance(1);
    EXPECT_EQ(Notice::showing(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MapButtons, SocialNotice,
    testing::Values(
        Case{"SocialButtons/FBFriends", "english", "Friends, requests and sharing need a social network; this edition has none."},
        Case{"SocialButtons/FBFriends", "chinese", "本版本没有社交网络，好友、请求和分享都无法使用。"},
        Case{"SocialButtons/FBMessages", "english", "Friends, requests and sharing need a social network; this edition has none."},
        Case{"SocialButtons/FBMessages", "chinese", "本版本没有社交网络，好友、请求和分享都无法使用。"}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string b = info.param.button;
      return b.substr(b.find('/') + 1) + "_" + info.param.language;
    });

}  // namespace
