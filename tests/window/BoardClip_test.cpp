// The board shows its pieces only within its frame: a piece that falls in from above is out of sight (and
// out of reach of a touch) until it enters, one that crosses the edge shows only its inside part, and a
// row or column beam stays off the HUD around the board. Measured from what the frame draws, on a level
// reached through the map.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "effects/CustomAnimations.h"
#include "engine/core/GameObject.h"
#include "engine/input/ColliderPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipRect.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "economy/counts/StoreManager.h"
#include "scenes/GameStatics.h"
#include "support/AssembledGame.h"

namespace {

using namespace engine;
using harness::AssembledGame;
using Area = SdlRenderer::Area;

class BoardClip : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(sdl_.ok()) << sdl_.error();
    if (const int level = newestLevel()) PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, level);
    ASSERT_TRUE(game_.toLevel());
    game_.advance(8);
    board_ = GameObject::find("GameManagerPanel");
    ASSERT_NE(board_, nullptr);
    clip_ = board_->getComponent<ClipRect>();
    ASSERT_NE(clip_, nullptr) << "the board clips to its frame";
    clip_->worldRect(frameMin_, frameMax_);
  }
  void TearDown() override {
    scenes::resetGameStatics();
    Screen::reset();
  }
  // The level the map offers to play; 0 for a new player's first.
  virtual int newestLevel() const { return 0; }

  // The output pixels the object's sprite covers in this frame; empty when it is not drawn.
  Area drawnArea(const GameObject* g) {
    const std::vector<DrawItem> items = DrawList::build();
    const std::vector<Area> areas = renderer_.measure(items);
    Area a;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].object.get() == g) a.add(areas[i]);
    return a;
  }
  Area frameArea() {
    const Camera* cam = Camera::main();
    const auto px = [&](Vector2 w) { return renderer_.letterbox().toWindow(cam->worldToScreenPoint({w.x, w.y, 0}).xy()); };
    const Vector2 a = px(frameMin_), b = px(frameMax_);
    return {static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
            static_cast<int>(std::ceil(std::max(a.x, b.x))), static_cast<int>(std::ceil(std::max(a.y, b.y)))};
  }
  GameObject* aPiece() {
    for (const Transform* t : board_->transform()->children())
      if (t->gameObject()->activeInHierarchy() && t->gameObject()->name.rfind("piece_", 0) == 0) return t->gameObject();
    return nullptr;
  }

  SdlSession sdl_{SdlSession::Video::Dummy};
  AssembledGame game_;
  OffscreenTarget target_{720, 1280};
  SdlRenderer renderer_{target_.renderer()};
  GameObject* board_ = nullptr;
  ClipRect* clip_ = nullptr;
  Vector2 frameMin_, frameMax_;
};

TEST_F(BoardClip, APieceAboveTheFrameIsNeitherDrawnNorTouched) {
  GameObject* piece = aPiece();
  ASSERT_NE(piece, nullptr);
  ASSERT_FALSE(drawnArea(piece).empty()) << "on the board it shows";
  const Vector3 above{piece->transform()->position().x, frameMax_.y + 3, piece->transform()->position().z};
  piece->transform()->setPosition(above);
  EXPECT_TRUE(drawnArea(piece).empty()) << "falling in from above, it is out of sight";
  const Vector2 screen = Camera::main()->worldToScreenPoint(above).xy();
  EXPECT_NE(ColliderPointer::hitAt(screen), piece) << "nor can a finger take it there";
}

TEST_F(BoardClip, APieceCrossingTheTopEdgeShowsOnlyItsInsidePart) {
  GameObject* piece = aPiece();
  ASSERT_NE(piece, nullptr);
  const Area whole = drawnArea(piece);
  piece->transform()->setPosition({piece->transform()->position().x, frameMax_.y, piece->transform()->position().z});
  const Area half = drawnArea(piece);
  const Area frame = frameArea();
  ASSERT_FALSE(half.empty());
  EXPECT_GE(half.y0, frame.y0 - 1) << "nothing of it above the frame";
  EXPECT_LT(half.y1 - half.y0, (whole.y1 - whole.y0) * 3 / 4) << "about half of it shows";
}

TEST_F(BoardClip, ABeamAlongAColumnStaysWithinTheFrame) {
  auto* effects = board_->getComponent<CustomAnimations>();
  ASSERT_NE(effects, nullptr);
  GameObject* beam = effects->doAnim(animType::ARROWV, 2, 2, 0);
  ASSERT_NE(beam, nullptr);
  // At its longest, well past the board's height.
  game_.advance(0.3);
  const Area drawn = drawnArea(beam);
  const Area frame = frameArea();
  ASSERT_FALSE(drawn.empty());
  EXPECT_GE(drawn.y0, frame.y0 - 1);
  EXPECT_LE(drawn.y1, frame.y1 + 1) << "not over the booster strip under the board";
}

// A hexagonal board (level 8): its columns alternate by half a cell, and its frame holds them all.
class HexBoardClip : public BoardClip {
 protected:
  int newestLevel() const override { return 8; }
};

TEST_F(HexBoardClip, EveryPieceAndCellAtRestShowsWhole) {
  int pieces = 0;
  for (const Transform* t : board_->transform()->children()) {
    const GameObject* piece = t->gameObject();
    const bool shown = piece->name.rfind("piece_", 0) == 0 || piece->name == "cell_hex";
    if (!piece->activeInHierarchy() || !shown) continue;
    const Area clipped = drawnArea(piece);
    clip_->setEnabled(false);
    const Area whole = drawnArea(piece);
    clip_->setEnabled(true);
    ++pieces;
    EXPECT_EQ(clipped, whole) << piece->name << " is cut by the frame";
  }
  EXPECT_GT(pieces, 80);

}

}  // namespace
