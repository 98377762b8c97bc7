// The entry of every test program that links the game: each test starts with the game's statics as a fresh
// process has them, so a test passes whatever ran before it in the same program and in whatever order.
#include <gtest/gtest.h>

#include "scenes/GameStatics.h"
#include "scenes/ScreenWiring.h"

namespace {

class FreshGameStatics : public ::testing::EmptyTestEventListener {
  // Before the fixture is made and after it is gone, so neither a test nor its fixture sees another's state.
  // The lower floors' calls into the screens are in place, as the game's start-up has them once it has
  // registered its scenes, so a test that makes a component itself sees the screens answer as in the game.
  void OnTestStart(const ::testing::TestInfo&) override {
    scenes::resetGameStatics();
    scenes::installScreenCalls();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { scenes::resetGameStatics(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameStatics);
  return RUN_ALL_TESTS();
}
