/*
 * Checks the scripts that drive character animators: they answer clip events and timers by setting
 * an animator parameter or moving the character, and the tests read the result back. The helper
 * builds an animator with parameters but no transitions, so a value stays as the script wrote it
 * and no clip callback comes by itself. The tests therefore call the start and end methods in the
 * order a playing clip would. Timers are checked by stopping just before and just after the
 * expected moment.
 */
#include "effects/CharacterAnimators.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "board/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/Harness.h"

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

namespace {

// A character with an animator that only holds the parameters (a looping idle state, no transitions).
template <class T>
T* character(std::initializer_list<const char*> ints, std::initializer_list<const char*> bools = {}) {
  // Parameters and state go into the controller first, then the Animator, and the script last, so
  // that the script finds a complete Animator on its object.
  auto c = std::make_shared<AnimatorController>();
  for (const char* n : ints) c->addInt(n);
  for (const char* n : bools) c->addBool(n);
  c->addState({.name = "Idle", .duration = 1, .loop = true});
  GameObject* g = GameObject::create("char");
  g->addComponent<Animator>(c);
  return g->addComponent<T>();
}

int param(engine::Component* c, const char* name) { return c->gameObject()->getComponent<Animator>()->getInteger(name); }
bool flag(engine::Component* c, const char* name) { return c->gameObject()->getComponent<Animator>()->getBool(name); }

// Every value a random pick gives, over many draws.
template <class F>
std::set<int> outcomes(F draw) {
  std::set<int> seen;
  // With 400 draws a listed value is practically certain to turn up, so comparing whole sets
  // checks both that nothing else is drawn and that nothing is left out.
  for (int i = 0; i < 400; ++i) seen.insert(draw());
  return seen;
}

TEST(CharacterAnimators, RandomPicksGiveOnlyTheirListedValues) {
  harness::Harness h;
  auto* bramble = character<BramblecharAnim>({"BrambleCount"});
  auto* dog = character<DogAnimController>({"AnimCount"});
  h.frames(1);
  EXPECT_EQ(outcomes([&] {
              bramble->RandomAnim();
              // The field and the animator parameter must agree after each draw, because the set
              // is collected from the field alone.
              EXPECT_EQ(param(bramble, "BrambleCount"), bramble->no);
              return bramble->no;
            }),
            (std::set<int>{1, 2, 8}));
  EXPECT_EQ(outcomes([&] {
              bramble->HintClip();
              return param(bramble, "BrambleCount");
            }),
            (std::set<int>{4, 8}));
  EXPECT_EQ(outcomes([&] {
              dog->Finished();
              EXPECT_EQ(param(dog, "AnimCount"), static_cast<int>(dog->currentState));
              return param(dog, "AnimCount");
            }),
            (std::set<int>{0, 1, 2}));
}

TEST(CharacterAnimators, MascotClipsSetTheirValues) {
  harness::Harness h;
  auto* b = character<BramblecharAnim>({"BrambleCount"});
  h.frames(1);
  struct Row {
    const char* method;
    int value;
  };
  for (Row r : {Row{"HelloClip", 8}, {"ClapEnded", 0}, {"MoonWalk", 7}, {"BalleBalleEnd", 0}, {"JumpAndClap", 6},
                {"HappyJumpEnd", 0}}) {
    // Called by name, as a clip event would be. Neighbouring rows expect different values (8, 0,
    // 7, 0, 6, 0), so a name that reaches no method leaves the old value and fails.
    b->gameObject()->sendMessage(r.method);
    EXPECT_EQ(param(b, "BrambleCount"), r.value) << r.method;
  }
  // Off a fox level the moonwalk's end walks him to x 5.
  b->MoonWalkEnded();
  h.advance(0.6);
  EXPECT_NEAR(b->transform()->position().x, 5, 1e-3);
  // Starting from 1 tells staying put apart from the walk to 5 seen just before.
  b->transform()->setPosition({1, 0, 0});
  b->isFoxLevel = true;
  b->MoonWalkEnded();
  h.advance(0.6);
  EXPECT_FLOAT_EQ(b->transform()->position().x, 1);
}

TEST(CharacterAnimators, FoxChangesAtEightThenEveryTenUntilStopped) {
  harness::Harness h(1, 0.05f);
  // A static flag: left true by an earlier test, it would keep him from changing at all.
  FoxAnimss::StopAnimating = false;
  auto* fox = character<FoxAnimss>({"fox_anim"});
  h.frames(1);
  EXPECT_EQ(param(fox, "fox_anim"), 2);
  // Force a value the draw cannot give, to see when the next draw lands.
  auto changedBy = [&](double seconds) {
    fox->gameObject()->getComponent<Animator>()->setInteger("fox_anim", 99);
    h.advance(seconds);
    return param(fox, "fox_anim") != 99;
  };
  // With the first frame of 0.05 s the checks fall at 7.95, 8.15, 17.95 and 18.25 s, around draws
  // at 8 and 18.
  EXPECT_FALSE(changedBy(7.9));
  EXPECT_TRUE(changedBy(0.2));
  EXPECT_FALSE(changedBy(9.8));
  EXPECT_TRUE(changedBy(0.3));
  FoxAnimss::StopAnimating = true;
  // This runs to 28.75 s, past the draw due at 28, which the flag must suppress.
  EXPECT_FALSE(changedBy(10.5));
  FoxAnimss::StopAnimating = false;
  EXPECT_FALSE(changedBy(20));  // clearing the flag does not restart him
}

TEST(CharacterAnimators, CharControllerRunsIdleWatchThriceThenHappy) {
  harness::Harness h;
  auto* c = character<CharController>({}, {"IdleAnim", "IdleWatchAnim", "SadAnim", "JumpAnim", "RotationAnim",
                                           "HappyAnim"});
  h.frames(1);
  // A play while a played clip runs does nothing.
  c->playSadAnim();
  c->playJumpAnim();
  EXPECT_TRUE(flag(c, "SadAnim"));
  EXPECT_FALSE(flag(c, "JumpAnim"));
  // The start of the clip takes the flag down again: it acts as a request that is used up once the
  // clip runs.
  c->SadClipStart();
  EXPECT_FALSE(flag(c, "SadAnim"));
  // While the game is paused the end of the sad clip asks for sad again, so the pause must be off
  // to reach idle.
  GameManager::gamePaused = false;
  c->SadClipEnd();
  EXPECT_TRUE(flag(c, "IdleAnim"));
  c->IdleClipStart();

  std::vector<const char*> next;
  for (int i = 0; i < 8; ++i) {
    c->IdleClipEnd();
    const bool happy = flag(c, "HappyAnim");
    next.push_back(happy ? "happy" : flag(c, "IdleWatchAnim") ? "watch" : "?");
    // Both start methods are called whichever clip was chosen, so neither flag can carry over into
    // the next round; only the end method has to match.
    c->HappyClipStart();
    c->IdleWatchClipStart();
    if (happy)
      c->HappyClipEnd();
    else
      c->IdleWatchClipEnd();
  }
  // The count of watches starts over after a happy clip, so happy comes in rounds 4 and 8.
  const std::vector<const char*> expected = {"watch", "watch", "watch", "happy", "watch", "watch", "watch", "happy"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_STREQ(next[i], expected[i]) << i;
}

TEST(CharacterAnimators, SadStaysSadWhileThePauseOrTheFailPageIsUp) {
  harness::Harness h;
  auto* c = character<CharController>({}, {"IdleAnim", "SadAnim"});
  h.frames(1);
  GameManager::gamePaused = true;
  c->SadClipEnd();
  EXPECT_TRUE(flag(c, "SadAnim"));
  EXPECT_FALSE(flag(c, "IdleAnim"));
  GameManager::gamePaused = false;
  // Takes the flag down, so the true read at the end can only come from the second SadClipEnd.
  c->SadClipStart();
  // An otherwise empty object with this name is enough to count as the fail page.
  GameObject::create("LevelFailNew");
  c->SadClipEnd();
  EXPECT_TRUE(flag(c, "SadAnim"));
}

// The jump repeats only in "Menu", with a punch of the scene's jump bar; the rotation only in
// "LevelComplete"; anywhere else both hand over to the idle clip.
TEST(CharacterAnimators, JumpAndRotationRepeatOnlyInTheirOwnScenes) {
  struct Row {
    const char* scene;
    bool jumpRepeats, rotationRepeats;
  };
  for (Row r : {Row{"Menu", true, false}, {"LevelComplete", false, true}, {"InGame", false, false}}) {
    harness::Harness h(1, 0.02f);
    // The scene needs no content, because only its name decides which clip repeats.
    h.engine().registerScene(r.scene, [] {});
    h.engine().loadScene(r.scene);
    h.frames(1);
    GameObject* barObj = GameObject::create("bar");
    auto* bar = barObj->addComponent<jumpbarAnimation>();
    h.advance(3.7);  // past the bar's own first punch
    h.advance(1.5);
    // Read after the first punch has died down; a scale taken in the middle of it would be no use
    // as a rest value.
    const engine::Vector3 rest = barObj->transform()->localScale();
    auto* c = character<CharController>({}, {"IdleAnim", "JumpAnim", "RotationAnim"});
    h.frames(1);
    c->playJumpAnim();
    c->JumpClipStart();
    c->JumpClipEnd();
    // Must be cleared in every scene, repeat or not, since a play is ignored while another clip
    // runs.
    EXPECT_FALSE(CharController::isplaying) << r.scene;
    EXPECT_EQ(flag(c, "JumpAnim"), r.jumpRepeats) << r.scene;
    EXPECT_EQ(flag(c, "IdleAnim"), !r.jumpRepeats) << r.scene;
    h.advance(0.7);  // the punch comes 0.35 s after the end, from a delay of 0.25 s
    EXPECT_EQ(barObj->transform()->localScale() != rest, r.jumpRepeats) << r.scene;
    ASSERT_EQ(jumpbarAnimation::jumpBarObj.get(), bar);

    // A second character with its own animator, so the idle flag raised by the jump cannot be
    // mistaken for the rotation's.
    auto* d = character<CharController>({}, {"IdleAnim", "RotationAnim"});
    h.frames(1);
    d->playRotationAnim();
    d->RotateClipStart();
    d->RotateClipEnd();
    EXPECT_EQ(flag(d, "RotationAnim"), r.rotationRepeats) << r.scene;
    EXPECT_EQ(flag(d, "IdleAnim"), !r.rotationRepeats) << r.scene;
  }
}

TEST(CharacterAnimators, LevelCompleteCharacterTurnsHappyHalfASecondAfterIdle) {
  harness::Harness h;
  auto* c = character<lvlCompleteCharAnimController>({"animState"});
  h.frames(1);
  ASSERT_EQ(lvlCompleteCharAnimController::obj.get(), c);
  c->showIdle();
  EXPECT_EQ(param(c, "animState"), 0);
  // The reads at 0.45 and 0.55 s bracket the half second before the happy value 4.
  h.advance(0.45);
  EXPECT_EQ(param(c, "animState"), 0);
  h.advance(0.1);
  EXPECT_EQ(param(c, "animState"), 4);
}

TEST(CharacterAnimators, MapCharacterIsHappyAfterOneSecondThenEveryTen) {
  harness::Harness h(1, 0.05f);
  auto* c = character<lvlSelectionCharAnim>({"animState"});
  h.frames(1);
  const std::pair<double, int> timeline[] = {{0.9, 0}, {1.1, 2}, {10.9, 0}, {11.1, 2}};
  double now = 0.05;
  for (auto [at, value] : timeline) {
    h.advance(at - now);
    now = at;
    EXPECT_EQ(param(c, "animState"), value) << at;
    // Puts the value back to 0 after each reading; without it the 2 seen at 1.1 s would still be
    // there at 10.9 s.
    c->Finished();
  }
}

TEST(CharacterAnimators, JumpBarPunchesFromItsRestScale) {
  harness::Harness h;
  GameObject* g = GameObject::create("bar");
  g->transform()->setLocalScale({2, 2, 1});
  auto* bar = g->addComponent<jumpbarAnimation>();
  ASSERT_EQ(jumpbarAnimation::jumpBarObj.get(), bar);
  // 3.6 s of waiting, 0.25 s of delay, and then 0.2 s into the punch itself.
  h.advance(3.6 + 0.25 + 0.2);
  EXPECT_NE(g->transform()->localScale(), (engine::Vector3{2, 2, 1}));
  h.advance(1.5);
  // Back at 2 and not 1: the punch returns to the scale the object was given.
  EXPECT_NEAR(g->transform()->localScale().x, 2, 1e-3);
}

}  // namespace

namespace {

TEST(CharacterAnimators, MenuBoyFallsInThenHopsAtEachClipEnd) {
  harness::Harness h;
  auto* boy = character<menuBoyAnimController>({"AnimCount"});
  // Far from the landing place in x and y, so the fall must set both; the depth of 4 has to
  // survive it.
  boy->transform()->setPosition({3, 9, 4});
  h.frames(1);
  h.advance(0.75);
  auto at = [&] { return boy->transform()->position(); };
  EXPECT_NEAR(at().x, -0.36f, 1e-3);
  EXPECT_NEAR(at().y, -1.27f, 1e-3);
  EXPECT_FLOAT_EQ(at().z, 4);
  EXPECT_EQ(param(boy, "AnimCount"), 2);  // set when the fall ends
  // Clears the value left by the fall, so the next 2 is known to come from Finished.
  boy->resetAnimValues();
  boy->Finished();
  EXPECT_EQ(param(boy, "AnimCount"), 2);
  // Half a second into the hop he is near its height of -0.6, and 0.35 s later he is down again at
  // -1.27.
  h.advance(0.5);
  EXPECT_NEAR(at().y, -0.6f, 0.02);
  h.advance(0.35);
  EXPECT_NEAR(at().y, -1.27f, 1e-3);
}

}  // namespace
