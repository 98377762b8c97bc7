/*
 * Checks the loading screen that moves a bar with the menu's load, may show an advertisement, and
 * then asks for the menu. The fixture registers a menu scene that only counts how often it is
 * built, gives the loader its bar and calls start() itself. Tests then call the loader's methods
 * directly and step the harness when a delay, a load or a destroy has to take effect. The static
 * gameConfigs::LoadedNextScene tells whether the menu has been asked for, so a test that asks
 * repeatedly clears it and enables the loader again each time.
 */
#include "services/inhouse/ImageLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WebAnalytics.h"
#include "services/inhouse/GameEnums.h"
#include "services/inhouse/gameConfigs.h"
#include "support/Harness.h"

namespace {

struct ImageLoaderTest : ::testing::Test {
  harness::Harness h;
  ImageLoader* loader = nullptr;
  int menuBuilt = 0;
  void SetUp() override {
    gameConfigs::resetStatics();
    ImageLoader::resetStatics();
    h.engine().registerScene("Menu", [this] { ++menuBuilt; });
    auto* bar = engine::GameObject::create("bar");
    // The bar travels from x = -400 to 0. The odd-looking y of 5 lets a test see that only x
    // changes.
    bar->transform()->setLocalPosition({-400, 5, 0});
    auto* g = engine::GameObject::create("loading");
    // Kept across the menu loads the tests ask for.
    engine::dontDestroyOnLoad(g);
    engine::dontDestroyOnLoad(bar);
    loader = g->addComponent<ImageLoader>();
    loader->menuLevelName = "Menu";
    loader->ProgressBar = bar;
    // Called by hand once the fields are set, so that a test can use the loader without running a
    // frame first.
    loader->start();
  }
  void TearDown() override {
    gameConfigs::resetStatics();
    ImageLoader::resetStatics();
  }
  bool menuAskedFor() const { return gameConfigs::LoadedNextScene; }
};

}  // namespace

TEST(ImageLoaderProgress, NeverGoesBackAndFillsAtNinetyPercent) {
  struct Case {
    float before, load, shown;
    const char* text;
  };
  // The shown value is the larger of the previous one and the scaled load, and at most 1. A load
  // of 0.5 gives 0.575, which the text cuts to 57%; after 0.8, a load of 0.1 stays at 0.8.
  const Case cases[] = {{0, 0.5f, 0.575f, "57%"}, {0, 0.9f, 1, "100%"}, {0.8f, 0.1f, 0.8f, "80%"},
                        {0, 0, 0, "0%"},          {0, 2, 1, "100%"}};
  for (const auto& c : cases) {
    const float shown = ImageLoader::shownProgress(c.before, c.load);
    EXPECT_NEAR(shown, c.shown, 1e-5) << c.load;
    EXPECT_EQ(ImageLoader::percentText(shown), c.text) << c.load;
  }
}

// On a screen 1080 wide the button's left edge is at 1080 - 90 = 990, or at 90 when the flag is
// set.
TEST(ImageLoaderProgress, CloseButtonPlace) {
  auto r = ImageLoader::closeButtonRect(1080, false);
  EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{990, 10, 72, 72}));
  r = ImageLoader::closeButtonRect(1080, true);
  EXPECT_EQ(r.x, 90);
}

TEST_F(ImageLoaderTest, TheBarMovesWithTheLoadAndStopsAtZero) {
  loader->loadmenusomedelay();
  ASSERT_TRUE(loader->AsyncOperationObj);
  // Progress is written by hand and no frame is run, so the result depends on update() alone: 0.5
  // puts the bar at -400 + 230 = -170.
  loader->AsyncOperationObj->progress = 0.5f;
  loader->update();
  EXPECT_NEAR(loader->ProgressBar->transform()->localPosition().x, -400 + 0.575f * 400, 1e-3);
  EXPECT_EQ(loader->ProgressBar->transform()->localPosition().y, 5);
  loader->AsyncOperationObj->progress = 0.95f;
  loader->update();
  EXPECT_EQ(loader->ProgressBar->transform()->localPosition().x, 0);
}

TEST_F(ImageLoaderTest, TheMenuIsAlwaysAskedFor) {
  struct Case {
    const char* value;
    const char* image;
    int loadTime;
    bool atOnce;
  };
  // The menu is asked for at once when the load time is 0 or when a value of "1" comes with a
  // picture name. Otherwise it is asked for after the load time.
  const Case cases[] = {{"0", "", 0, true},  {"0", "", 1, false}, {"x", "", 0, true},
                        {"1", "ad.png", 1, true}, {"1", "", 1, false}, {"1", "", 0, true}};
  for (const auto& c : cases) {
    // The case before has set the flag and may have disabled the loader; without this reset the
    // first check would see the old request.
    gameConfigs::LoadedNextScene = false;
    loader->setEnabled(true);
    loader->menuLevelLoadTime = c.loadTime;
    loader->loadImageForMenuAd(c.value, c.image);
    EXPECT_EQ(menuAskedFor(), c.atOnce) << c.value << " " << c.image;
    h.advance(c.loadTime + 0.1);
    EXPECT_TRUE(menuAskedFor()) << "the loading screen goes on: " << c.value << " " << c.image;
  }
}

TEST_F(ImageLoaderTest, TheMenuIsAskedForOnce) {
  loader->loadmenusomedelay();
  auto first = loader->AsyncOperationObj;
  loader->loadmenusomedelay();
  // The second call must keep the operation already under way; a new one would load and build the
  // menu twice.
  EXPECT_EQ(loader->AsyncOperationObj, first);
  h.frames(10);
  EXPECT_EQ(menuBuilt, 1);
}

// A tap leads on to the menu whatever the link is. Only a link longer than two characters is
// reported as clicked, so "nolink" counts and the empty one is reported as not found.
TEST_F(ImageLoaderTest, TappingTheMenuAdFollowsItsLink) {
  for (const char* link : {"market://details?id=com.maker.x", "nolink", ""}) {
    gameConfigs::LoadedNextScene = false;
    engine::platform::WebAnalytics::reset();
    loader->setEnabled(true);
    loader->menuLevelLoadTime = 0;
    gameConfigs::menuAdClickLink = link;
    loader->menuImg = engine::GameObject::create("menuad");
    loader->menuAdTapped();
    EXPECT_TRUE(menuAskedFor()) << link;
    EXPECT_FALSE(loader->enabled());
    const auto& hits = engine::platform::WebAnalytics::hits();
    // Stops here if the second hit is missing, because the next line reads hits[1].
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].action, std::string(link).size() > 2 ? "MenuAdClicked" : "MenuAdNotfound");
    // The picture is gone only after a frame, when the destroy is carried out.
    h.frames(1);
    EXPECT_FALSE(loader->menuImg.get());
  }
}

// The package id is what follows "=" in the link, and the store page is opened for it:
// "id=com.maker.x" leads to com.maker.x. Without an "=" nothing is opened, though the tap is still
// handled.
TEST_F(ImageLoaderTest, AClickedMenuAdOpensThePromotedStorePage) {
  engine::GameObject::create("gameconfigs")->addComponent<gameConfigs>();
  for (auto [link, opened] : {std::pair{"http://maker/ad?id=com.maker.x", "market://details?id=com.maker.x"},
                              {"http://maker/noid", ""}}) {
    engine::Application::reset();
    gameConfigs::LoadedNextScene = false;
    loader->setEnabled(true);
    gameConfigs::menuAdClickLink = link;
    loader->menuImg = engine::GameObject::create("menuad");
    loader->menuAdTapped();
    h.frames(2);
    if (*opened)
      EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{opened});
    else
      EXPECT_TRUE(engine::Application::openedURLs().empty()) << "a link without '=' names no package";
  }
}

// These are the keys players' progress is stored under, the same ones the launch test reads as
// literals. A changed spelling would leave values already stored unread.
TEST(GameEnumsTable, TheUsedKeys) {
  EXPECT_EQ(GameEnums::Distance, "Distanceata");
  EXPECT_EQ(GameEnums::Coins, "CoinsEarned");
  EXPECT_EQ(GameEnums::Keys, "Keys");
  EXPECT_EQ(GameEnums::missionsUnlocked, "missionsUnlocked");
}
