// The developer level-test screens: in a developer build the level-source screen and the grid viewer;
// in any other build no such scene exists.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

#ifdef MATCH3_DEVELOPER
#include "dev/TestXMLURL.h"
#include "dev/testlevels.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/InputField.h"
#endif

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

#ifdef MATCH3_DEVELOPER

// Statics outlive a test, so they are reset on both sides of it. The harness is a member: it is
// built before SetUp runs and is still alive during TearDown.
class LevelSource : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameSession::resetStatics();
    // A known starting address lets a test tell a refused address from one that was taken.
    TeskLevelParserXML::DOWNLOAD_XML_URL = "https://levels.example/old.xml";
  }
  void TearDown() override { app::GameSession::resetStatics(); }
  harness::Harness h;
};

TEST_F(LevelSource, AFreshInstallShowsNoCoinsAndNoLevelAndApplyingStoresThemAndStartsAgain) {
  scenes::registerAll(h.engine());
  h.engine().loadScene("TestXMLURL");
  h.frames(2);
  TestXMLURL* screen = GameObject::findObjectOfType<TestXMLURL>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->coinsCount->text(), "0");
  EXPECT_EQ(screen->leveUnlock->text(), "0");
  screen->address->setText("https://levels.example/test.xml");
  screen->coinsCount->setText("500");
  screen->leveUnlock->setText("20");
  // Time moves on before apply(), so the clock is not at its start when the address is made.
  h.advance(2.5);
  screen->apply();
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 500);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0), 20);
  // rfind with position 0 can match only at the very start, so this is a prefix test. What follows
  // "random=" is left open here and pinned by the applyTexts tests.
  EXPECT_EQ(TeskLevelParserXML::DOWNLOAD_XML_URL.rfind("https://levels.example/test.xml?random=", 0), 0u)
      << TeskLevelParserXML::DOWNLOAD_XML_URL;
  h.frames(2);
  EXPECT_NE(h.engine().activeSceneName(), "TestXMLURL") << "the app starts again from the configuration scene";
}

TEST_F(LevelSource, EveryRequestGetsAnAddressOfItsOwn) {
  // The last argument is what ends up after "?random=", so two requests differ only if their
  // callers pass different numbers, as 12.5 and 13 do here.
  ASSERT_TRUE(TestXMLURL::applyTexts("http://levels.example/l.xml", "1", "1", 12.5));
  const std::string first = TeskLevelParserXML::DOWNLOAD_XML_URL;
  EXPECT_EQ(first, "http://levels.example/l.xml?random=12.5");
  ASSERT_TRUE(TestXMLURL::applyTexts("http://levels.example/l.xml", "1", "1", 13));
  EXPECT_NE(TeskLevelParserXML::DOWNLOAD_XML_URL, first);
}

TEST_F(LevelSource, ABadTextStopsWhereItStands) {
  // Values unlike those being applied show how far each call got. The texts are taken in the order
  // address, coins, level, and nothing is rolled back: "lots" stops after the address, so 7 and 3
  // stay; "twenty" stops one step later, so the coins become 500 and the level stays 3.
  PlayerPrefs::setInt(StoreManager::KEY_COINS, 7);
  PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 3);
  EXPECT_FALSE(TestXMLURL::applyTexts("https://levels.example/a.xml", "lots", "20", 1));
  EXPECT_EQ(TeskLevelParserXML::DOWNLOAD_XML_URL, "https://levels.example/a.xml?random=1") << "the address changed first";
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 7);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0), 3);
  EXPECT_FALSE(TestXMLURL::applyTexts("https://levels.example/a.xml", "500", "twenty", 1));
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 500);
  EXPECT_EQ(PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0), 3);
}

TEST_F(LevelSource, OnlyAnHttpOrHttpsAddressIsTaken) {
  for (const char* url : {"file:///etc/passwd", "ftp://levels.example/l.xml", "levels.example/l.xml", "", "https://",
                          "javascript:alert(1)"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(TestXMLURL::applyTexts(url, "500", "20", 1));
    EXPECT_EQ(TeskLevelParserXML::DOWNLOAD_XML_URL, "https://levels.example/old.xml");
    EXPECT_EQ(PlayerPrefs::getInt(StoreManager::KEY_COINS, 0), 0);
  }
}

// A holder with a viewer over a template of ten buttons, each with its text.
template <class Viewer>
Viewer* viewer(int levels) {
  GameObject* block = GameObject::create("Block");
  for (int j = 0; j < 10; ++j) GameObject::create("Button")->transform()->setParent(block->transform(), false);
  for (auto* t : block->transform()->children()) t->gameObject()->addComponent<engine::TextMesh>();
  block->setActive(false);
  GameObject* holder = GameObject::create("Holder");
  auto* v = holder->addComponent<Viewer>();
  // The fields are set after addComponent, so the grid can only be built from them later; the
  // tests run a frame before looking at it.
  v->obj = block;
  v->totallevels = levels;
  return v;
}

TEST(LevelGrid, TwentyFiveLevelsBuildTwoBlocksNumberedOneToTwenty) {
  harness::Harness h;
  // Only full tens make a block: 25 / 10 gives 2, so levels 21 to 25 get no button.
  testlevels* v = viewer<testlevels>(25);
  testlevels1* quiet = viewer<testlevels1>(25);
  h.frames(1);
  // testlevels1 derives from testlevels, and the cast gives both list entries one type so that a
  // single loop can check them.
  for (testlevels* g : {v, static_cast<testlevels*>(quiet)}) {
    // Stops here if blocks are missing, before getChild is asked for them.
    ASSERT_EQ(g->clone.size(), 2u);
    engine::Transform* holder = g->transform();
    ASSERT_EQ(holder->childCount(), 2);
    for (int k = 0; k < 2; ++k) {
      engine::Transform* block = holder->getChild(k);
      EXPECT_EQ(block->gameObject()->name, std::to_string(k));
      for (int j = 0; j < 10; ++j) {
        GameObject* b = block->getChild(j)->gameObject();
        // Blocks and buttons count from 0 but levels from 1: block 1, button 4 is level 15.
        const std::string n = std::to_string(10 * k + j + 1);
        EXPECT_EQ(b->name, n);
        EXPECT_EQ(b->getComponent<engine::TextMesh>()->text, g == v ? n : "") << "testlevels1 only names";
      }
    }
    EXPECT_NEAR(holder->getChild(1)->position().y - holder->getChild(0)->position().y, testlevels::kBlockRise, 1e-3);
  }
}

TEST(LevelGrid, UnderTenLevelsBuildNothingAndTheColumnKeepsBetweenItsLimits) {
  harness::Harness h;
  // 9 / 10 is 0 blocks, while 20 makes exactly two.
  testlevels* none = viewer<testlevels>(9);
  testlevels* two = viewer<testlevels>(20);
  h.frames(1);
  EXPECT_EQ(none->transform()->childCount(), 0);
  engine::Transform* t = two->transform();
  // Both positions lie outside the limits, and the next frame pulls the column back. The upper
  // limit is 1; the lower one here is two block scrolls below zero, one for each block.
  t->setPosition({0, 50, 0});
  h.frames(1);
  EXPECT_FLOAT_EQ(t->position().y, 1);
  t->setPosition({0, -2000, 0});
  h.frames(1);
  EXPECT_FLOAT_EQ(t->position().y, -2 * testlevels::kBlockScroll);
}

#else

TEST(DeveloperScreens, ThisBuildHasNone) {
  harness::Harness h;
  scenes::registerAll(h.engine());
  // The scenes are looked up by name because their headers are included only in a developer build.
  for (const char* name : {"TestXMLURL", "testlevels", "testlevels1"}) EXPECT_FALSE(h.engine().hasScene(name)) << name;
}

#endif

}  // namespace
