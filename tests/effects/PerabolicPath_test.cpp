/*
 * Flies an object to a target and checks the curve's control points, the flight time, the late
 * shrink and the landing report. A recording component sits on an object with the board's name, so
 * the report reaches it by message, and each test compares its records with the harness clock. The
 * fixture must build that object before a flight starts. Curved flights report a landing; straight
 * ones do not.
 */
#include "effects/PerabolicPath.h"

#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Stands in for the board object: records the objects it is asked to hide.
struct BoardStandIn : engine::Component {
  // Entry i of landed and entry i of at belong to the same landing, so a test clears both
  // together.
  std::vector<GameObject*> landed;
  std::vector<double> at;
  // The string is the message name a flight is expected to send, so its spelling has to match the
  // sender's exactly.
  BoardStandIn() { expose("EndTweeen", &BoardStandIn::EndTweeen); }
  void EndTweeen(GameObject* obj) {
    landed.push_back(obj);
    at.push_back(engine::Time::time);
  }
};

struct FlightTest : ::testing::Test {
  harness::Harness h{1, 0.01f};
  BoardStandIn* board = nullptr;
  GameObject* flyer = nullptr;
  void SetUp() override {
    // This static pointer outlives a single test, so it is reset before the scene is built.
    GameManager::mee = nullptr;
    board = GameObject::create(PerabolicPath::kBoardObjectName)->addComponent<BoardStandIn>();
    flyer = GameObject::create("flyer");
  }
  Vector3 where() const { return flyer->transform()->position(); }
};

// The bend's x is 8 or -8 and its y lies a quarter of the way up: -2 + (6 - -2) / 4 = 0, and 4 +
// (0 - 4) / 4 = 3. With the flag set, the depths become -15, -15 and -1.
TEST(PerabolicPathPoints, BulgeToTheStartSideAQuarterOfTheWayInFrontOfTheBoard) {
  auto right = PerabolicPath::Path({0.5f, -2, 3}, {-1, 6, 7}, true);
  EXPECT_EQ(right[0], (Vector3{0.5f, -2, -15}));
  EXPECT_EQ(right[1], (Vector3{8, 0, -15}));
  EXPECT_EQ(right[2], (Vector3{-1, 6, -1}));
  auto left = PerabolicPath::Path({0, 4, 3}, {2, 0, 7}, false);
  EXPECT_EQ(left[1], (Vector3{-8, 3, 3})) << "a start at x 0 bends left; depths kept";
  EXPECT_EQ(left[0].z, 3);
  EXPECT_EQ(left[2].z, 7);
}

TEST_F(FlightTest, CurvedFlightTakesBaseTimePlusDistanceAndEndsAtTheBoard) {
  flyer->transform()->setPosition({3, -4, 0});
  flyer->transform()->setLocalScale({2, 2, 3});
  const Vector3 target{3, 6, 0};  // 10 units away: 1.75 + 0.3 = 2.05 s
  PerabolicPath::FollowTarget(flyer, MovePath::Perabolic, target, 1.75f);
  h.advance(1.0);
  EXPECT_GT(where().x, 3.5f) << "swings out to the right on its way";
  EXPECT_EQ(flyer->transform()->localScale(), (Vector3{2, 2, 3})) << "no shrink before the last 0.3 s";
  h.advance(0.8);  // 1.8 s: shrinking
  const Vector3 s = flyer->transform()->localScale();
  EXPECT_LT(s.x, 2);
  EXPECT_GT(s.x, 1);
  h.advance(0.2);  // 2.0 s
  EXPECT_TRUE(board->landed.empty());
  EXPECT_NE(where(), (Vector3{3, 6, -1}));
  h.advance(0.1);  // 2.1 s
  ASSERT_EQ(board->landed.size(), 1u);
  EXPECT_EQ(board->landed[0], flyer);
  // The tolerance is one and a half frames of 0.01 s, since a landing can only be noticed on a
  // frame.
  EXPECT_NEAR(board->at[0], 2.05, 0.015);
  EXPECT_EQ(where(), (Vector3{3, 6, -1}));
  EXPECT_EQ(flyer->transform()->localScale(), (Vector3{1, 1, 3})) << "x and y only";
  h.advance(1);
  EXPECT_EQ(board->landed.size(), 1u);
}

TEST_F(FlightTest, ShortFlightShrinksFromTheStart) {
  flyer->transform()->setPosition({1, 0, 0});
  flyer->transform()->setLocalScale({3, 3, 1});
  PerabolicPath::FollowTarget(flyer, MovePath::Perabolic, {1, 1, 0}, 0.25f);  // 0.28 s < 0.3 s
  h.advance(0.05);
  EXPECT_LT(flyer->transform()->localScale().x, 3);
  h.advance(0.3);
  EXPECT_EQ(board->landed.size(), 1u);
}

// The distance of about 4.47 would add 0.13 s on a curved flight, so arriving by 1.05 s shows that
// the time is used as given. The target's depth of 2 is also kept.
TEST_F(FlightTest, StraightFlightTakesItsTimeAndTellsNobody) {
  flyer->transform()->setPosition({0, 0, 0});
  PerabolicPath::FollowTarget(flyer, MovePath::Linear, {4, 0, 2}, 1);
  h.advance(0.5);
  EXPECT_NEAR(where().x, 2 * where().z, 1e-3) << "no swing on a straight flight";
  EXPECT_GT(where().x, 3) << "eases out: most of the way at half time";
  h.advance(0.55);
  EXPECT_EQ(where(), (Vector3{4, 0, 2}));
  EXPECT_TRUE(board->landed.empty());
}

TEST_F(FlightTest, AnObjectDestroyedInFlightLandsNowhere) {
  PerabolicPath::FollowTarget(flyer, MovePath::Perabolic, {5, 5, 0}, 0.5f);
  h.advance(0.2);
  engine::destroy(flyer);
  // Untouched, this flight would land after about 0.71 s, so the wait runs well past it.
  h.advance(2);
  EXPECT_TRUE(board->landed.empty());
}

}  // namespace

namespace {

TEST_F(FlightTest, TheFlightLastsItsBaseTimeAndThreeHundredthsASecondAUnit) {
  const struct {
    float base, distance;
  } cases[] = {{0.25f, 0}, {0.5f, 5}, {1.5f, 20}, {1.0f, 12.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.base << " s over " << c.distance);
    board->landed.clear();
    board->at.clear();
    flyer->transform()->setPosition({-2, 0, 0});
    // The clock keeps running from case to case, so each landing is measured from its own start.
    const double start = engine::Time::time;
    PerabolicPath::FollowTarget(flyer, MovePath::Perabolic, {-2, c.distance, 0}, c.base);
    h.advance(c.base + 0.03 * c.distance + 0.05);
    ASSERT_EQ(board->landed.size(), 1u);
    EXPECT_NEAR(board->at[0] - start, PerabolicPath::travelTime(c.base, c.distance), 0.015);
    EXPECT_NEAR(PerabolicPath::travelTime(c.base, c.distance), c.base + 0.03f * c.distance, 1e-6);
  }
}

}  // namespace
