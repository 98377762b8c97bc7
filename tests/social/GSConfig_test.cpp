#include "social/GSConfig.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/ArrayPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

struct CountersTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override { GSConfig::resetStatics(); }
  void TearDown() override { GSConfig::resetStatics(); }
};

TEST_F(CountersTest, EachRaiseStoresTheWholeListUnderItsKey) {
  GSConfig::addObjCollected(4);
  GSConfig::addObjCollected(4);
  GSConfig::addObjCollected(17);
  std::vector<int> expected(18, 0);
  expected[4] = 2;
  expected[17] = 1;
  EXPECT_EQ(engine::ArrayPrefs::getIntArray("objCollectedCount"), expected);
  PlayerPrefs::save();
  // A new run reads them back.
  GSConfig::resetStatics();
  GSConfig::loadObjCollectList();
  EXPECT_EQ(GSConfig::objCollectList, expected);
}

TEST_F(CountersTest, NothingStoredReadsAsZerosAndAShortListKeepsItsCounts) {
  GSConfig::objCollectList[3] = 9;
  GSConfig::loadObjCollectList();
  EXPECT_EQ(GSConfig::objCollectList, std::vector<int>(18, 0));
  engine::ArrayPrefs::setIntArray(GSConfig::objCollectedKey, {5, 6});
  GSConfig::loadObjCollectList();
  ASSERT_EQ(GSConfig::objCollectList.size(), 18u);
  EXPECT_EQ(GSConfig::objCollectList[0], 5);
  EXPECT_EQ(GSConfig::objCollectList[1], 6);
  GSConfig::addObjCollected(16);
  EXPECT_EQ(engine::ArrayPrefs::getIntArray(GSConfig::objCollectedKey).size(), 18u);
}

TEST_F(CountersTest, TheComponentLoadsTheCountersWhenItStarts) {
  engine::ArrayPrefs::setIntArray(GSConfig::objCollectedKey, std::vector<int>(18, 2));
  engine::GameObject::create("services")->addComponent<GSConfig>();
  EXPECT_EQ(GSConfig::objCollectList[0], 0);
  h.frames(1);
  EXPECT_EQ(GSConfig::objCollectList, std::vector<int>(18, 2));
}

}  // namespace
