/*
 * Drives toggles with simulated clicks and checks both their state and the order of their change
 * reports. Every toggle built by the fixture's helper appends "name:on" or "name:off" to one
 * shared log, so a test compares a whole sequence at once, such as a:off before b:on when a group
 * moves its choice. All toggles hang under one canvas object, and the group tests add the
 * ToggleGroup to that same object.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ToggleGroup.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

namespace engine {
namespace {

class ToggleTest : public ::testing::Test {
 protected:
  ToggleTest() {
    Screen::reset();
    canvas = GameObject::create("canvas");
    canvas->addComponent<Canvas>();
  }
  // Each toggle is 80 wide and callers place them 100 apart, so a click aimed at one cannot land
  // on its neighbour.
  Toggle* toggle(const std::string& name, float x, bool on) {
    GameObject* g = GameObject::create(name);
    g->transform()->setParent(canvas->transform());
    g->transform()->setLocalPosition({x, 0, 0});
    g->addComponent<UIRect>()->sizeDelta = {80, 80};
    g->addComponent<Graphic>();
    Toggle* t = g->addComponent<Toggle>();
    // The starting state is set before the listener exists and without a notification, so the log
    // begins empty.
    t->setIsOnWithoutNotify(on);
    t->onValueChanged.addListener([this, name](bool v) { log.push_back(name + (v ? ":on" : ":off")); });
    return t;
  }
  // Members are built before the constructor's body runs, so the harness exists when the canvas is
  // created.
  harness::Harness h;
  GameObject* canvas;
  std::vector<std::string> log;
};

TEST_F(ToggleTest, ClickFlipsAndReports) {
  Toggle* t = toggle("sound", 0, true);
  harness::clickUI(t->gameObject());
  EXPECT_FALSE(t->isOn());
  harness::clickUI(t->gameObject());
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"sound:off", "sound:on"}));
  t->interactable = false;
  harness::clickUI(t->gameObject());
  EXPECT_TRUE(t->isOn());
  t->setIsOn(true);  // no change, no report
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
  auto* group = canvas->addComponent<ToggleGroup>();
  Toggle* a = toggle("a", -100, true);
  Toggle* b = toggle("b", 0, false);
  Toggle* c = toggle("c", 100, false);
  // Only a is on while they join, so joining reports nothing and the log holds the click's effects
  // alone.
  for (Toggle* t : {a, b, c}) t->setGroup(group);
  harness::clickUI(b->gameObject());
  EXPECT_EQ(log, (std::vector<std::string>{"a:off", "b:on"}));
  EXPECT_EQ(group->activeToggles(), (std::vector<Toggle*>{b}));
  log.clear();
  harness::clickUI(b->gameObject());
  EXPECT_TRUE(b->isOn()) << "the last one on cannot be switched off";
  EXPECT_TRUE(log.empty());
  group->allowSwitchOff = true;
  harness::clickUI(b->gameObject());
  EXPECT_FALSE(group->anyTogglesOn());
  EXPECT_EQ(log, (std::vector<std::string>{"b:off"}));
}

TEST_F(ToggleTest, JoiningAGroupSwitchesTheOthersOff) {
  auto* group = canvas->addComponent<ToggleGroup>();
  Toggle* a = toggle("a", -100, true);
  Toggle* b = toggle("b", 0, true);
  a->setGroup(group);
  b->setGroup(group);
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  // Passing false suppresses the reports: b goes off, yet the log still ends at a:off.
  group->setAllTogglesOff(false);
  EXPECT_FALSE(group->anyTogglesOn());
  EXPECT_EQ(log, (std::vector<std::string>{"a:off"}));
}

TEST_F(ToggleTest, DestroyedOrDisabledMembersAreLeftOut) {
  auto* group = canvas->addComponent<ToggleGroup>();
  Toggle* a = toggle("a", -100, false);
  Toggle* b = toggle("b", 0, false);
  Toggle* c = toggle("c", 100, true);
  for (Toggle* t : {a, b, c}) t->setGroup(group);
  destroy(a->gameObject());
  h.frames(1);
  c->setEnabled(false);
  harness::clickUI(b->gameObject());
  EXPECT_TRUE(c->isOn()) << "a disabled toggle is not in the group";
  EXPECT_EQ(group->activeToggles(), (std::vector<Toggle*>{b}));
  log.clear();
  c->setEnabled(true);
  EXPECT_FALSE(b->isOn()) << "a toggle coming back on switches the others off";
  EXPECT_EQ(log, (std::vector<std::string>{"b:off"}));
}

}  // namespace
}  // namespace engine
