/*
 * Runs the bonus balloons, the parting clouds and the theme reveal, and checks their positions,
 * visibility and effect on the clock. The balloon root builds its column when enabled, and the
 * balloons rise frame by frame until the first one at the top shows a hint and stops time. A
 * touch, closing the hint or the root going away starts it again. The time scale, preferences,
 * move counters and board pointer are shared between tests, so these are reset or restored around
 * them.
 */
#include "effects/Scenery.h"

#include <gtest/gtest.h>

#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "economy/counts/StoreManager.h"
#include "goals/WinningConditions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct BalloonTest : ::testing::Test {
  harness::Harness h;
  balloonMovement* root = nullptr;
  GameObject* hint = nullptr;

  void SetUp() override {
    // The hint shows only while its key is not stored, so old preferences would keep time from
    // ever freezing here.
    engine::PlayerPrefs::deleteAll();
    // The root refers to its prefabs by name, so the templates must be registered before it is
    // enabled.
    h.engine().registerTemplate("teddy", [] {
      GameObject* g = GameObject::create("teddy");
      g->addComponent<lvlCompleteBalloonAnim>();
      g->addComponent<teddyTouchEvent>();
      return g;
    });
    h.engine().registerTemplate("coin", [] { return GameObject::create("coinFx"); });
    GameObject* g = GameObject::create("balloons");
    hint = GameObject::create("hint");
    hint->setActive(false);
    // Inactive while the fields are filled in: the three balloons are created on enabling, from
    // the values held then.
    g->setActive(false);
    root = g->addComponent<balloonMovement>();
    root->teddyObj = root->teddyObj2 = "teddy";
    root->coinEffect = "coin";
    root->totalTeddys = 3;
    root->balloonHint = hint;
    g->setActive(true);
  }
  // The time scale is static, and a test that ends frozen would stop the clock for the next one.
  void TearDown() override { engine::Time::timeScale = 1; }
  // Leaves out balloons already being destroyed, because a touched one can stay in the child list
  // until the frame ends.
  std::vector<GameObject*> teddies() {
    std::vector<GameObject*> out;
    for (engine::Transform* c : root->transform()->children())
      if (c->gameObject()->name == "teddy" && !c->gameObject()->isDestroying()) out.push_back(c->gameObject());
    return out;
  }
};

TEST_F(BalloonTest, ColumnRisesAndTheFirstToReachTheTopFreezesTimeUnderTheHint) {
  auto t = teddies();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_FLOAT_EQ(t[1]->transform()->position().y, -9);
  // Waits for the freeze, but for 100 frames at most, so a hint that never comes fails the next
  // check instead of hanging the test.
  for (int i = 0; i < 100 && engine::Time::timeScale != 0; ++i) h.frames(1);
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(hint->activeSelf());
  const float y = t[0]->transform()->position().y;
  h.frames(3);
  EXPECT_FLOAT_EQ(t[0]->transform()->position().y, y);  // frozen balloons do not rise
}

TEST_F(BalloonTest, EachTeddyPaysOneCoinAndTheFirstTouchRestoresTime) {
  for (int i = 0; i < 100 && engine::Time::timeScale != 0; ++i) h.frames(1);
  const int before = StoreManager::SHOWCOINS();
  auto t = teddies();
  t[0]->getComponent<teddyTouchEvent>()->onMouseDown();
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(StoreManager::SHOWCOINS(), before + 1);
  // Destruction is completed by a frame, after which two of the three balloons are left.
  h.frames(1);
  EXPECT_EQ(teddies().size(), 2u);
  t[1]->getComponent<teddyTouchEvent>()->onMouseDown();
  h.frames(1);
  EXPECT_EQ(StoreManager::SHOWCOINS(), before + 2);
  // With the key stored the hint never comes back.
  for (int i = 0; i < 200; ++i) h.frames(1);
  EXPECT_EQ(engine::Time::timeScale, 1);
}

// The object's name decides, not the component: an object called cloud survives the same touch.
TEST_F(BalloonTest, ANameWithoutTeddyPaysNothing) {
  GameObject* other = GameObject::create("cloud");
  other->addComponent<teddyTouchEvent>()->onMouseDown();
  h.frames(1);
  EXPECT_FALSE(other->isDestroying());
}

// Covers three ways out: closing the hint, disabling the root and destroying it. Time is stopped
// by hand before each of the last two, so each has to restore it by itself.
TEST_F(BalloonTest, LeavingTheBalloonsOrClosingTheHintLetsTimeRun) {
  for (int i = 0; i < 100 && engine::Time::timeScale != 0; ++i) h.frames(1);
  ASSERT_EQ(engine::Time::timeScale, 0);
  root->CloseHint();
  EXPECT_EQ(engine::Time::timeScale, 1);
  engine::Time::timeScale = 0;
  root->gameObject()->setActive(false);
  EXPECT_EQ(engine::Time::timeScale, 1);
  engine::Time::timeScale = 0;
  root->gameObject()->setActive(true);
  engine::destroy(root->gameObject());
  h.frames(1);
  EXPECT_EQ(engine::Time::timeScale, 1);
}

// The rows sit on both sides of each step: 0 is fastest, 1 to 4 give 0.07, 5 to 14 give 0.055 and
// 15 upwards 0.04. A negative count falls in with 1 to 4.
TEST(BalloonRise, SpeedForEachCount) {
  const std::pair<int, float> rows[] = {{0, 0.12f}, {1, 0.07f},   {4, 0.07f},  {-3, 0.07f},
                                        {5, 0.055f}, {14, 0.055f}, {15, 0.04f}, {99, 0.04f}};
  for (auto [moves, speed] : rows) EXPECT_FLOAT_EQ(balloonMovement::riseFor(moves), speed) << moves;
}

// The rise follows the moves the board in play has left: slower while many are left to convert.
TEST_F(BalloonTest, RiseFollowsTheMovesLeftOnTheBoardInPlay) {
  // With the hint already marked as seen, a balloon reaching the top cannot stop time while the
  // rise is measured.
  engine::PlayerPrefs::setInt(balloonMovement::kHintKey, 1);
  GameObject* board = GameObject::create("board");
  // Kept inactive so that the component serves only as a holder for the timer flag.
  board->setActive(false);
  auto* wc = board->addComponent<WinningConditions>();
  const int savedAllowed = WinningConditions::allowedMoves, savedMoves = GameManager::moves;
  // (timed level, allowed, made, rise a frame)
  const struct {
    bool timed, board;
    int allowed, made;
    float rise;
  } rows[] = {{false, true, 20, 3, 0.04f}, {false, true, 20, 12, 0.055f}, {false, true, 20, 18, 0.07f},
              {false, true, 20, 25, 0.12f}, {true, true, 20, 3, 0.12f},    {false, false, 20, 3, 0.12f}};
  // Moves left are allowed minus made: 20 - 3 = 17 rises at 0.04, 8 at 0.055 and 2 at 0.07.
  // Overspending, 20 - 25, counts as 0 and gives 0.12, not the 0.07 of a negative count. A timed
  // level or no board also gives 0.12.
  for (const auto& r : rows) {
    wc->isTimerGame = r.timed;
    BrixUtils::wc = r.board ? wc : nullptr;
    WinningConditions::allowedMoves = r.allowed;
    GameManager::moves = r.made;
    // One frame passes under the new values before the start height is read, so the measured frame
    // belongs wholly to this row.
    h.frames(1);
    GameObject* t = teddies().front();
    const float y = t->transform()->position().y;
    h.frames(1);
    // Neighbouring speeds differ by at least 0.015, so a tolerance of 0.01 still tells them apart.
    EXPECT_NEAR(t->transform()->position().y - y, r.rise, 0.01f) << r.allowed - r.made << (r.timed ? " timed" : "");
  }
  // The pointer refers to a component of this test's scene and must not outlive it.
  BrixUtils::wc = nullptr;
  WinningConditions::allowedMoves = savedAllowed;
  GameManager::moves = savedMoves;
}

TEST(CloudsTest, LayersPartAndOnlyTheLeftOnesFade) {
  harness::Harness h(1, 0.01f);
  GameObject* block = GameObject::create("block");
  auto* clouds = block->addComponent<lvlCloudsAnim>();
  GameObject* l1 = GameObject::create("left");
  GameObject* l2 = GameObject::create("right");
  GameObject* c1 = GameObject::create("c1");
  GameObject* c2 = GameObject::create("c2");
  // The fade works on images below a layer, so each layer gets one child with an image.
  c1->transform()->setParent(l1->transform());
  c2->transform()->setParent(l2->transform());
  auto* i1 = c1->addComponent<engine::Image>();
  auto* i2 = c2->addComponent<engine::Image>();
  clouds->cloudLayer1 = l1;
  clouds->cloudLayer2 = l2;
  clouds->showCloudAnimation(2, 0);
  h.advance(1.55);
  EXPECT_NEAR(i1->color.a, 0, 1e-3);
  EXPECT_FLOAT_EQ(i2->color.a, 1);
  // 2.05 s: the layers have reached 30 units either side but are still active; they are hidden by
  // 2.25 s.
  h.advance(0.5);
  EXPECT_NEAR(l1->transform()->localPosition().x, -30, 1e-3);
  EXPECT_NEAR(l2->transform()->localPosition().x, 30, 1e-3);
  EXPECT_TRUE(l1->activeSelf());
  h.advance(0.2);
  EXPECT_FALSE(l1->activeSelf());
  EXPECT_FALSE(l2->activeSelf());
}

TEST(ThemeRevealTest, ObjectsPopInTurnAndTheCameraPansOutAndBack) {
  harness::Harness h(1, 0.01f);
  GameObject* block = GameObject::create("block");
  block->setActive(false);
  auto* theme = block->addComponent<themeObjsAnimation>();
  std::vector<GameObject*> objs;
  for (int i = 0; i < 3; ++i) {
    GameObject* o = GameObject::create("tree");
    o->transform()->setLocalScale({2, 2, 2});
    objs.push_back(o);
    theme->objList.push_back(o);
  }
  block->setActive(true);
  // Enabling the block shrinks every listed object to zero, so their scene scales have to be
  // remembered before that.
  for (GameObject* o : objs) EXPECT_EQ(o->transform()->localScale(), Vector3{});
  GameObject* cam = GameObject::create("cam");
  theme->scaleObjs(0.5f, 1.5f, cam, 4);
  // The first object starts at 0.95 s, the others 0.2 s apart; each grows for 0.5 s.
  h.advance(0.94);
  EXPECT_EQ(objs[0]->transform()->localScale(), Vector3{});
  h.advance(0.36);  // 1.30
  EXPECT_GT(objs[0]->transform()->localScale().x, 0);
  // At 1.30 s the third object is still waiting: its turn comes at 0.95 + 2 x 0.2 = 1.35 s, and it
  // is full size at 1.85 s.
  EXPECT_EQ(objs[2]->transform()->localScale(), Vector3{});
  h.advance(0.56);  // 1.86
  for (GameObject* o : objs) EXPECT_NEAR(o->transform()->localScale().x, 2, 0.05);
  // Out from 1.5 s; the pan back from (3 + 1) * 0.3 + 1 = 2.2 s takes over and ends at 5.2 s.
  h.advance(3.5);
  EXPECT_NEAR(cam->transform()->localPosition().x, 4, 1e-3);
}

TEST(ThemeRevealTest, InstantRevealRestoresEveryScale) {
  harness::Harness h;
  GameObject* block = GameObject::create("block");
  block->setActive(false);
  auto* theme = block->addComponent<themeObjsAnimation>();
  GameObject* o = GameObject::create("house");
  o->transform()->setLocalScale({3, 1, 1});
  theme->objList.push_back(o);
  block->setActive(true);
  // With both times at 0.1 and no camera the scales are back within the call, before any frame
  // runs. The uneven (3, 1, 1) shows that each axis gets its own value back.
  theme->scaleObjs(0.1f, 0.1f);
  EXPECT_EQ(o->transform()->localScale(), (Vector3{3, 1, 1}));
}

}  // namespace
