/*
 * Plays three reveal effects on the harness clock and samples scale, alpha and visibility between
 * their steps. Each object gets its resting scale or position first, since the effects are checked
 * for returning to those values. The sampling times are running totals of the advances and lie
 * just past the end of a step, so moving one advance moves every later check in that test.
 */
#include "effects/RewardReveals.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Vector3;

namespace {

TEST(FrostwickEffectTest, WheelPopupAndGemsFollowTheirTimeline) {
  harness::Harness h(1, 0.01f);
  GameObject* root = GameObject::create("reveal");
  auto* fx = root->addComponent<FrostwickEffect>();
  GameObject* wheel = GameObject::create("wheel");
  wheel->addComponent<engine::Image>();
  GameObject* popup = GameObject::create("popup");
  popup->transform()->setLocalScale({2, 2, 2});
  GameObject* gem = GameObject::create("gem");
  gem->transform()->setLocalPosition({3, 0, 0});
  // All three start hidden, so each later visibility check shows a switch made by the effect.
  for (GameObject* g : {wheel, popup, gem}) g->setActive(false);
  fx->EffectWheel = wheel;
  fx->Popup = popup;
  fx->Gems = {gem};
  fx->Speed = 1;
  h.frames(1);
  // The effect is started by message name, after a first frame has passed.
  root->sendMessage("ShowEffect");
  h.advance(0.05);
  EXPECT_TRUE(wheel->activeSelf());
  EXPECT_TRUE(fx->shouldRotate);
  EXPECT_FALSE(popup->activeSelf());
  h.advance(0.2);
  EXPECT_TRUE(popup->activeSelf());
  h.advance(0.4);  // 0.65: the gem left 0.15 s ago and is out by 0.81
  EXPECT_TRUE(gem->activeSelf());
  h.advance(0.2);
  EXPECT_NEAR(gem->transform()->localPosition().x, 3, 1e-3);
  EXPECT_NEAR(popup->transform()->localScale().x, 2, 0.05);  // the elastic pop has settled
  h.advance(0.9);  // 1.75: hidden on its way back
  EXPECT_FALSE(gem->activeSelf());
  EXPECT_TRUE(fx->shouldRotate);
  h.advance(0.2);  // 1.95
  EXPECT_FALSE(fx->shouldRotate);
  EXPECT_FALSE(wheel->activeSelf());
  // About 2.05 s in all. The popup ends at zero scale but stays active, unlike the wheel and the
  // gem.
  h.advance(0.1);  // the popup's shrink ends 0.3 s after the gems hide
  EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 0);
  EXPECT_TRUE(popup->activeSelf());
}

TEST(ScaleOnEnableTest, TransparentAThirdOfASecondAfterEachEnabling) {
  harness::Harness h(1, 0.01f);
  GameObject* g = GameObject::create("pop");
  auto* img = g->addComponent<engine::Image>();
  g->transform()->setLocalScale({2, 2, 2});
  g->setActive(false);
  g->addComponent<ScaleOnEnable>();
  // The second round shows that the full scale of 2 is remembered and not re-read from a changed
  // object. The alpha is set again because the first round leaves it at 0.
  for (int i = 0; i < 2; ++i) {
    img->color.a = 0.6f;
    g->setActive(true);
    h.advance(0.26);
    EXPECT_NEAR(g->transform()->localScale().x, 2, 1e-3);
    h.advance(0.1);
    EXPECT_NEAR(img->color.a, 0, 1e-3);
    g->setActive(false);
  }
}

TEST(ScaleObjectTest, CoinShowcaseTimeline) {
  harness::Harness h(1, 0.01f);
  GameObject* g = GameObject::create("coins");
  GameObject* showcase = GameObject::create("showcase");
  GameObject* particles = GameObject::create("particles");
  particles->setActive(false);
  // The showcase starts closed with y at 0, so a y above 0.5 at 1.65 s can only come from its
  // opening, and 0 at 2.25 s from its closing.
  showcase->transform()->setLocalScale({1, 0, 1});
  g->transform()->setLocalScale({3, 3, 1});
  g->setActive(false);
  auto* s = g->addComponent<ScaleObject>();
  s->CoinsShowCase = showcase;
  s->CoinParticles = particles;
  g->setActive(true);
  h.advance(0.25);
  // 1 -> 3 with the default ease, ease out expo: 2.94 halfway through, where a linear pop would be at 2.
  EXPECT_NEAR(g->transform()->localScale().x, 1 + 2 * (1 - std::pow(2.0f, -5.0f)), 0.05f);
  // 0.55 s: the pop is over and the shrink, due at 0.6 s, has not begun, so the scale rests at its
  // scene value.
  h.advance(0.3);
  EXPECT_NEAR(g->transform()->localScale().x, 3, 1e-3);
  h.advance(1.1);  // 1.65: the shrink ran from 0.6 to 1.6
  EXPECT_NEAR(g->transform()->localScale().x, 0, 1e-3);
  EXPECT_TRUE(particles->activeSelf());
  EXPECT_GT(showcase->transform()->localScale().y, 0.5f);
  h.advance(0.6);  // 2.25
  EXPECT_NEAR(showcase->transform()->localScale().y, 0, 1e-3);
}

}  // namespace
