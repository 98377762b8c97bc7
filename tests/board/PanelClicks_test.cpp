// Panel taps: the tap area comes 0.1 s after the panel on a level of one board, lies behind the piece, and a
// tap reaches the panel's kind unless the game is paused.
#include <gtest/gtest.h>

#include "board/BoardTestKit.h"
#include "board/PanelTracker.h"
#include "engine/input/BoxCollider2D.h"
#include "kinds/OpenFloorPanel.h"
#include "support/HarnessInput.h"

namespace {

// A floor that counts the taps it gets.
class CountingFloor : public OpenFloorPanel {
 public:
  int clicks = 0;
  void onPanelClicked(BoardPanel&) override { ++clicks; }
};

PanelTracker* trackerOf(Board& c) {
  for (auto* v : {c.panel->frontPanel.get(), c.panel->backPanel.get(), c.panel->defaultPanel.get()})
    if (auto* t = v ? v->getComponent<PanelTracker>() : nullptr) return t;
  return nullptr;
}

}  // namespace

TEST(PanelTracker, TheTapAreaComesATenthOfASecondLaterAndLiesBehindThePiece) {
  kit::Level lv;
  lv.panels = "400 / 000";
  kit::BoardRun run(lv);
  Board& rock = run.cell(0, 1);
  PanelTracker* t = trackerOf(rock);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->arrayRef, rock.arrayRef);
  EXPECT_EQ(t->gameObject()->getComponent<engine::BoxCollider2D>(), nullptr) << "not yet";
  run.h().advance(0.15);
  auto* box = t->gameObject()->getComponent<engine::BoxCollider2D>();
  ASSERT_TRUE(box);
  EXPECT_TRUE(t->isAddedCollider);
  EXPECT_FLOAT_EQ(box->depth, PanelTracker::kColliderDepth);
  // The piece beside it is in front of a floor's tap area.
  Board& plain = run.cell(1, 1);
  auto* floorBox = trackerOf(plain)->gameObject()->getComponent<engine::BoxCollider2D>();
  ASSERT_TRUE(floorBox);
  const float floorZ = floorBox->gameObject()->transform()->position().z +
                       floorBox->depth * floorBox->gameObject()->transform()->lossyScale().z;
  EXPECT_GT(floorZ, plain.piece()->thisPiece->transform()->position().z);
}

TEST(PanelTracker, ATapReachesThePanelKindUnlessPaused) {
  kit::Level lv;
  lv.panels = "400 / 000";
  kit::BoardRun run(lv);
  run.h().advance(0.15);
  Board& rock = run.cell(0, 1);
  auto* holder = engine::GameObject::create("test kinds");
  auto* floor = holder->addComponent<CountingFloor>();
  PanelDefinition* own = rock.panel->pnd.get();
  rock.panel->pnd = floor;
  harness::tap(trackerOf(rock)->gameObject());
  EXPECT_EQ(floor->clicks, 1) << "a cell without a piece takes the tap on its panel";
  GameManager::gamePaused = true;
  harness::tap(trackerOf(rock)->gameObject());
  EXPECT_EQ(floor->clicks, 1) << "paused: nothing";
  GameManager::gamePaused = false;
  rock.panel->pnd = own;
}
