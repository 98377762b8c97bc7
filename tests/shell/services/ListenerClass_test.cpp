/*
 * Checks the two ways events travel in the shell. ListenerClass relays a typed announcement with a
 * value to whatever shows it, such as a pack label or the coin text, and drops it when no relay
 * object exists. EventManager is a registry in which objects sign up by event name and method name
 * and are called on dispatch. Both keep static state, so the tests clear it and build the
 * receiving objects before they send anything.
 */
#include "shell/services/ListenerClass.h"

#include <gtest/gtest.h>

#include "economy/inlevel/ExtraPack.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/core/Log.h"
#include "shell/services/EventManager.h"
#include "shell/services/ZorbEvents.h"
#include "support/Harness.h"

using engine::GameObject;

namespace {

struct RelayTest : ::testing::Test {
  harness::Harness h;
  ExtraPack* pack = nullptr;
  void SetUp() override {
    // Clears the remembered relay, so that each test decides for itself whether one exists.
    ListenerClass::mygobj = nullptr;
    ExtraPack::resetStatics();
    pack = GameObject::create("packs")->addComponent<ExtraPack>();
    // The loop variable is a reference, so the pack's own label slots are filled. The labels start
    // with empty text, which the tests take as not refreshed.
    for (auto& label : pack->specialPacks_txt) label = GameObject::create("label")->addComponent<engine::TextMesh>();
  }
  void TearDown() override { ExtraPack::resetStatics(); }
};

TEST_F(RelayTest, BoosterAnnouncementRefreshesThatPacksLabel) {
  GameObject::create("relay")->addComponent<ListenerClass>();
  // Slot 2 holds a count unlike its neighbours, so a label reading 5 proves that the rocket's name
  // was matched to the right slot.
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
  // The panel exists and the count is not 0, so a delivered announcement would show a 4. The
  // missing relay alone keeps the label empty.
  ExtraPack::powerPacks = {4, 0, 0, 0, 0, 0, 0, 0};
  ListenerClass::sendEventTypeOf(ZorbEvents::POWERUP_BUY_STATUS, "loly_pwr");
  EXPECT_EQ(pack->specialPacks_txt[0]->text, "");
}

TEST_F(RelayTest, CoinsAnnouncementShowsTheStoredCoins) {
  GameObject::create("relay")->addComponent<ListenerClass>();
  // The label is found by its object's name, so the name has to stay as it is.
  auto* coins = GameObject::create("totalcoins")->addComponent<engine::TextMesh>();
  StoreManager::AddCoins(100, true);
  EXPECT_EQ(coins->text, "100");
  // AddCoins announces the new balance itself and takes negative amounts: 100 - 30 leaves 70.
  StoreManager::AddCoins(-30);
  EXPECT_EQ(coins->text, "70");
}

TEST_F(RelayTest, TheRelayIsOneObjectFoundAgainAcrossScenes) {
  h.engine().registerScene("Next", [] {});
  ListenerClass* relay = ListenerClass::ensure();
  h.engine().loadScene("Next");
  h.frames(1);
  EXPECT_EQ(ListenerClass::ensure(), relay);
  // Capture starts after the scene load, so its log lines cannot disturb the count of three.
  engine::log::startCapture();
  for (const std::string* m : {&ZorbEvents::LIFE_BUY_STATUS, &ZorbEvents::TIME_BUY_STATUS, &ZorbEvents::BOOSTER_BUY_STATUS})
    ListenerClass::sendEventTypeOf(*m, true);
  auto lines = engine::log::stopCapture();
  ASSERT_EQ(lines.size(), 3u) << "each status is logged, nothing else";
  EXPECT_NE(lines[1].find("timebuystatusfun true"), std::string::npos);
}

struct Heard : engine::Component {
  std::vector<std::string> types;
  // Listeners are registered by method name, so the method must be exposed under that same string
  // to be callable.
  Heard() { expose("onEvent", &Heard::onEvent); }
  void onEvent(const CustomEvent* e) { types.push_back(e->type); }
};

TEST(Registry, ListenersSignUpOnceAndHearTheirEventsWhileActive) {
  harness::Harness h;
  EventManager::resetStatics();
  auto* manager = GameObject::create("events")->addComponent<EventManager>();
  GameObject* a = GameObject::create("a");
  auto* heard = a->addComponent<Heard>();
  EXPECT_FALSE(manager->addEventListener("", a, "onEvent"));
  EXPECT_TRUE(manager->addEventListener("hit", a, "onEvent"));
  EXPECT_FALSE(manager->addEventListener("hit", a, "onEvent")) << "already in the list";
  EXPECT_TRUE(manager->checkForListener("hit", a));
  // The result is false although the listener is called, so it must not be read as whether someone
  // heard the event.
  EXPECT_FALSE(manager->dispatchEvent(CustomEvent("hit")));
  EXPECT_EQ(heard->types, std::vector<std::string>{"hit"});
  // Being inactive skips the call but keeps the registration, which is why the removal further
  // down still succeeds.
  a->setActive(false);
  manager->dispatchEvent(CustomEvent("hit"));
  EXPECT_EQ(heard->types.size(), 1u) << "an inactive listener hears nothing";
  a->setActive(true);
  EXPECT_TRUE(manager->removeEventListener("hit", a));
  EXPECT_FALSE(manager->removeEventListener("hit", a));
  engine::log::startCapture();
  manager->dispatchEvent(CustomEvent(CustomEvents::event01));
  auto lines = engine::log::stopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Event Manager: Event \"testevent\" triggered has no listeners!"), std::string::npos);
  // Removing the last listener leaves the event's entry in the registry. It takes deleteEvent to
  // drop it.
  EXPECT_TRUE(manager->deleteEvent("hit"));
  EXPECT_FALSE(manager->checkForEvent("hit"));
  // A second registry goes away again.
  auto* second = GameObject::create("events2")->addComponent<EventManager>();
  // The extra registry is gone after a frame, and the instance must still be the first one made.
  h.frames(1);
  EXPECT_EQ(EventManager::instance.get(), manager);
  (void)second;
  EventManager::resetStatics();
}

}  // namespace
