#include "services/inhouse/gameConfigs.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

// Stands in for the library's component that answers the page events.
struct PageListener : engine::Component {
  std::vector<std::string> heard;
  PageListener() {
    expose("onIngamePageEvent", &PageListener::ingame);
    expose("onLevelCompletePageAdEvent", &PageListener::complete);
    expose("onLevelFailPageAdEvent", &PageListener::fail);
  }
  void ingame() { heard.push_back("ingame"); }
  void complete() { heard.push_back("complete"); }
  void fail() { heard.push_back("fail"); }
};

struct PagesTest : ::testing::Test {
  harness::Harness h;
  gameConfigs* config = nullptr;
  PageListener* listener = nullptr;
  void SetUp() override {
    gameConfigs::ForMobile = true;
    gameConfigs::currentLevelNumberU5 = 0;
    auto* g = engine::GameObject::create("gameconfigs");
    config = g->addComponent<gameConfigs>();
    listener = g->addComponent<PageListener>();
  }
  void TearDown() override {
    gameConfigs::ForMobile = true;
    gameConfigs::currentLevelNumberU5 = 0;
  }
};

TEST_F(PagesTest, FailPageCountsFailuresAndCompletePageClearsThem) {
  config->runActions(gameConfigs::LEVELFAIL_page, 12);
  EXPECT_EQ(PlayerPrefs::getInt("LFC12", -1), 1) << "missing counts as 0";
  config->runActions(gameConfigs::LEVELFAIL_page, 12);
  config->runActions(gameConfigs::LEVELFAIL_page, 7);
  EXPECT_EQ(PlayerPrefs::getInt("LFC12", -1), 2);
  EXPECT_EQ(PlayerPrefs::getInt("LFC7", -1), 1) << "counted per level";
  config->runActions(gameConfigs::LEVELCOMPLETE_page, 12);
  EXPECT_EQ(PlayerPrefs::getInt("LFC12", -1), 0);
  EXPECT_EQ(PlayerPrefs::getInt("LFC7", -1), 1);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"fail", "fail", "fail", "complete"}));
}

TEST_F(PagesTest, EveryPageRecordsTheLevelButOnlyResultPagesTouchTheCounts) {
  config->runActions(gameConfigs::INGAME_page, 31);
  EXPECT_EQ(gameConfigs::currentLevelNumberU5, 31);
  EXPECT_FALSE(PlayerPrefs::hasKey("LFC31"));
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"ingame"}));
  config->runActions("nopage", 32);
  EXPECT_EQ(gameConfigs::currentLevelNumberU5, 32);
  EXPECT_FALSE(PlayerPrefs::hasKey("LFC32"));
  EXPECT_EQ(listener->heard.size(), 1u);
  config->runActions(gameConfigs::MENU_page, 33);  // nobody answers the menu page here: no warning needed
  EXPECT_EQ(gameConfigs::currentLevelNumberU5, 33);
}

TEST_F(PagesTest, OffMobileOnlyTheLevelIsRecorded) {
  gameConfigs::ForMobile = false;
  config->runActions(gameConfigs::LEVELFAIL_page, 5);
  config->runActions(gameConfigs::LEVELCOMPLETE_page, 6);
  EXPECT_EQ(gameConfigs::currentLevelNumberU5, 6);
  EXPECT_FALSE(PlayerPrefs::hasKey("LFC5"));
  EXPECT_FALSE(PlayerPrefs::hasKey("LFC6"));
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_EQ(gameConfigs::failCountKey(1003), "LFC1003");
}

}  // namespace
