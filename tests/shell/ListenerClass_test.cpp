/*
 * Sends announcements through the static ListenerClass::sendEventTypeOf and checks which labels
 * change. A booster announcement needs both a relay object and a "BoosterPanel" in the scene; it
 * then copies that pack's count from ExtraPack::powerPacks to its label. The coins label is
 * reached by way of StoreManager::AddCoins.
 */
#include "shell/ListenerClass.h"

#include <gtest/gtest.h>

#include "economy/ExtraPack.h"
#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "shell/UIResolutionSet.h"
#include "shell/ZorbEvents.h"
#include "support/Harness.h"
#include "engine/render/Screen.h"

using engine::GameObject;

namespace {

struct RelayTest : ::testing::Test {
  harness::Harness h;
  ExtraPack* pack = nullptr;
  void SetUp() override {
    // A relay left from an earlier test would point at a destroyed object, and the test without a
    // relay needs there to be none.
    ListenerClass::mygobj = nullptr;
    ExtraPack::resetStatics();
    pack = GameObject::create("packs")->addComponent<ExtraPack>();
    for (auto& label : pack->specialPacks_txt) label = GameObject::create("label")->addComponent<engine::TextMesh>();
  }
  void TearDown() override { ExtraPack::resetStatics(); }
};

TEST_F(RelayTest, BoosterAnnouncementRefreshesThatPacksLabel) {
  GameObject::create("relay")->addComponent<ListenerClass>();
  // Slot 2 belongs to this booster. Its 5 appears nowhere else in the row, so a count taken from
  // the wrong slot would show.
  ExtraPack::powerPacks = {1, 1, 5, 0, 1, 1, 1, 0};
  ListenerClass::sendEventTypeOf(ZorbEvents::POWERUP_BUY_STATUS, std::string(StoreManager::ROCKET_H));
  EXPECT_EQ(pack->specialPacks_txt[2]->text, "") << "no booster panel in the scene: only logged";
  GameObject::create("BoosterPanel");
  ListenerClass::sendEventTypeOf(ZorbEvents::POWERUP_BUY_STATUS, "rocketH_pwr");
  EXPECT_EQ(pack->specialPacks_txt[2]->text, "5");
  EXPECT_EQ(pack->specialPacks_txt[0]->text, "") << "other labels stay";
  ListenerClass::sendEventTypeOf(ZorbEvents::POWERUP_BUY_STATUS, "no_such_pwr");
  EXPECT_EQ(pack->specialPacks_txt[2]->text, "5");
}

TEST_F(RelayTest, WithoutARelayObjectAnnouncementsAreDropped) {
  GameObject::create("BoosterPanel");
  // The panel is there and slot 0 holds 4, so the missing relay alone keeps the label empty.
  ExtraPack::powerPacks = {4, 0, 0, 0, 0, 0, 0, 0};
  ListenerClass::sendEventTypeOf(ZorbEvents::POWERUP_BUY_STATUS, "loly_pwr");
  EXPECT_EQ(pack->specialPacks_txt[0]->text, "");
}

TEST_F(RelayTest, CoinsAnnouncementShowsTheStoredCoins) {
  GameObject::create("relay")->addComponent<ListenerClass>();
  auto* coins = GameObject::create("totalcoins")->addComponent<engine::TextMesh>();
  // The label follows the stored total, not the amount added: 100, then 100 - 30 = 70.
  StoreManager::AddCoins(100, true);
  EXPECT_EQ(coins->text, "100");
  StoreManager::AddCoins(-30);
  EXPECT_EQ(coins->text, "70");
}

}  // namespace
