// The polling side of input: what game code sees during a frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "support/Harness.h"
#include "support/HarnessInput.h"

namespace engine {
namespace {

// What update saw each frame.
struct Seen {
  // One row per frame, in frame order, so a test can check by index which frame first showed an
  // event.
  bool down, held, up, escape, escapeHeld;
  Vector3 position;
};

// Reads Input from inside update, so it records what game code sees in the middle of a frame, not
// what remains once frames() returns.
class Poller : public Component {
 public:
  explicit Poller(std::vector<Seen>* out) : out_(out) {}
  void update() override {
    out_->push_back({Input::getMouseButtonDown(0), Input::getMouseButton(0), Input::getMouseButtonUp(0),
                     Input::getKeyDown(KeyCode::Escape), Input::getKey(KeyCode::Escape), Input::mousePosition()});
  }
  std::vector<Seen>* out_;
};

TEST(InputPolling, ButtonStatesLastTheFrameAfterTheirEvent) {
  harness::Harness h;
  std::vector<Seen> seen;
  GameObject::create("poller")->addComponent<Poller>(&seen);
  h.frames(1);
  harness::pressScreen({10, 20});
  harness::moveScreen({30, 40});
  h.frames(1);
  harness::releaseScreen({50, 60});
  h.frames(1);
  // Only three of these six frames are asked for through h.frames; pressScreen, moveScreen and
  // releaseScreen account for one each.
  ASSERT_EQ(seen.size(), 6u);
  struct Want {
    bool down, held, up;
    Vector3 position;
  };
  // Rows 0, 3 and 5 are the plain frames, rows 1, 2 and 4 the press, move and release. Down and up
  // each last one row, held drops in the row where up appears, and the position stays at (50, 60)
  // after the release.
  std::vector<Want> want{{false, false, false, {0, 0, 0}},    {true, true, false, {10, 20, 0}},
                         {false, true, false, {30, 40, 0}},   {false, true, false, {30, 40, 0}},
                         {false, false, true, {50, 60, 0}},   {false, false, false, {50, 60, 0}}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(seen[i].down, want[i].down) << "frame " << i;
    EXPECT_EQ(seen[i].held, want[i].held) << "frame " << i;
    EXPECT_EQ(seen[i].up, want[i].up) << "frame " << i;
    EXPECT_EQ(seen[i].position, want[i].position) << "frame " << i;
  }
  EXPECT_FALSE(Input::getMouseButtonDown(1));
}

TEST(InputPolling, PressAndReleaseInOneFrameShowBothEdges) {
  harness::Harness h;
  // Pushing straight to Input runs no frame, so both events wait for the same one. Held then shows
  // the final, released state, and code that looked at held alone would miss the tap.
  Input::pushPointerDown({5, 5});
  Input::pushPointerUp({5, 5});
  h.frames(1);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0));
}

TEST(InputPolling, EscapeIsDownForExactlyOneFrame) {
  harness::Harness h;
  std::vector<Seen> seen;
  GameObject::create("poller")->addComponent<Poller>(&seen);
  h.frames(1);
  harness::pressBack();
  h.frames(2);
  // One frame before the key, one run by pressBack and two after it make four, so the press
  // belongs to index 1.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].escape);
  EXPECT_TRUE(seen[1].escape);
  EXPECT_FALSE(seen[2].escape);
  EXPECT_FALSE(seen[3].escape);
  EXPECT_FALSE(Input::getKeyDown(KeyCode::Return));
}

TEST(InputPolling, HeldKeyIsDownOnceAndHeldUntilLetGo) {
  harness::Harness h;
  Input::pushKeyDown(KeyCode::Escape);
  h.frames(1);
  EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
  Input::pushKeyDown(KeyCode::Escape);  // a key repeat is not a new press
  h.frames(1);
  EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::getKey(KeyCode::Escape));
  Input::pushKeyUp(KeyCode::Escape);
  h.frames(1);
  EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::getKey(KeyCode::Escape));
}

// Pushes an event from inside a frame.
class PushInUpdate : public Component {
 public:
  void update() override {
    // The push comes before the read in the same update, yet the first entry must be false: the
    // key waits for the next frame.
    if (!pushed) Input::pushKey(KeyCode::Space), pushed = true;
    sawSpace.push_back(Input::getKeyDown(KeyCode::Space));
  }
  bool pushed = false;
  std::vector<bool> sawSpace;
};

TEST(InputPolling, EventsPushedDuringAFrameArriveInTheNext) {
  harness::Harness h;
  auto* p = GameObject::create("pusher")->addComponent<PushInUpdate>();
  h.frames(3);
  EXPECT_EQ(p->sawSpace, (std::vector<bool>{false, true, false}));
}

TEST(InputPolling, NothingPushedNothingSeen) {
  harness::Harness h;
  h.frames(1);
  EXPECT_FALSE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::mousePosition(), Vector3{});
}

}  // namespace
}  // namespace engine
