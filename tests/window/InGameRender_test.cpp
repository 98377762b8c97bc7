// The InGame scene of a real level drawn off-screen: every cell shows its piece's sprite-table colour.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/Board.h"
#include "board/BoardEnums.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlEvents.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/SpriteTable.h"
#include "goals/WinningConditions.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "window/OffscreenScenes.h"
#include "window/OpenLevel.h"

using namespace engine;


TEST(InGameRender, EveryCellShowsItsPieceColour) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  OffscreenScenes offscreen;
  ASSERT_TRUE(offscreen.ready()) << offscreen.sdl.error();
  harness::Harness& h = offscreen.h;
  engine::SdlRenderer& renderer = *offscreen.renderer;
  engine::OffscreenTarget& target = offscreen.target;
  for (int level : {1, 8}) {  // a square and a hexagonal board
    SCOPED_TRACE(level);
    openLevel(h, level);
    renderer.render();
    GameManager* gm = GameManager::mee.get();
    ASSERT_NE(gm, nullptr);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    int checked = 0;
    for (int x = 0; x < gm->boardWidth; ++x)
      for (int y = 0; y < gm->boardHeight; ++y) {
        GamePiece* piece = gm->board[x][y]->piece();
        if (!piece || !piece->thisPiece) continue;
        auto* sprite = piece->thisPiece->getComponent<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        const SpriteStyle* style = SpriteTable::builtIn().find(sprite->sprite);
        ASSERT_NE(style, nullptr) << sprite->sprite;
        Vector2 at = renderer.letterbox().toWindow(camera->worldToScreenPoint(piece->thisPiece->transform()->position()).xy());
        auto got = target.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        auto want = [](float v) { return static_cast<int>(std::lround(v * 255)); };
        EXPECT_NEAR(got.r, want(style->fill.r), 3) << "cell " << x << "," << y;
        EXPECT_NEAR(got.g, want(style->fill.g), 3) << "cell " << x << "," << y;
        EXPECT_NEAR(got.b, want(style->fill.b), 3) << "cell " << x << "," << y;
        ++checked;
      }
    EXPECT_GE(checked, 36);
  }
  Screen::reset();
}


namespace {
void pushMouse(Uint32 type, Vector2 at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
  }
  SDL_PushEvent(&e);
}
}  // namespace

TEST(InGameRender, AMouseDragOntoANeighbourSwapsTheTwoPiecesOnScreen) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  OffscreenScenes offscreen;
  ASSERT_TRUE(offscreen.ready()) << offscreen.sdl.error();
  harness::Harness& h = offscreen.h;
  engine::SdlRenderer& renderer = *offscreen.renderer;
  engine::OffscreenTarget& target = offscreen.target;
  openLevel(h, 1);
  renderer.render();
  GameManager* gm = GameManager::mee.get();
  ASSERT_NE(gm, nullptr);
  // A horizontal pair of different colours whose swap makes a line (the loops are not running, so the swap stands on
  // screen without being cleared).
  int ax = -1, ay = -1;
  for (int x = 0; x + 1 < gm->boardWidth && ax < 0; ++x)
    for (int y = 0; y < gm->boardHeight && ax < 0; ++y) {
      GamePiece* a = gm->board[x][y]->piece();
      GamePiece* b = gm->board[x + 1][y]->piece();
      if (!a || !b || a->slotNum == b->slotNum) continue;
      if (gm->checkThisPosition(x + 1, y, a->slotNum, Check::RIGHT) || gm->checkThisPosition(x, y, b->slotNum, Check::LEFT)) {
        ax = x;
        ay = y;
      }
    }
  ASSERT_GE(ax, 0) << "level 1 starts with a move";
  Camera* camera = Camera::main();
  auto windowAt = [&](int x, int y) {
    return renderer.letterbox().toWindow(camera->worldToScreenPoint(gm->board[x][y]->position).xy());
  };
  auto colourAt = [&](int x, int y) {
    Vector2 w = windowAt(x, y);
    return target.pixel(static_cast<int>(w.x), static_cast<int>(w.y));
  };
  auto before = std::make_pair(colourAt(ax, ay), colourAt(ax + 1, ay));
  pushMouse(SDL_MOUSEBUTTONDOWN, windowAt(ax, ay));
  SdlEvents::pump(renderer.letterbox());
  h.frames(1);
  pushMouse(SDL_MOUSEMOTION, windowAt(ax + 1, ay));
  SdlEvents::pump(renderer.letterbox());
  h.frames(1);
  pushMouse(SDL_MOUSEBUTTONUP, windowAt(ax + 1, ay));
  SdlEvents::pump(renderer.letterbox());
  h.advance(0.5);
  renderer.render();
  auto after = std::make_pair(colourAt(ax, ay), colourAt(ax + 1, ay));
  auto same = [](OffscreenTarget::Pixel p, OffscreenTarget::Pixel q) {
    return std::abs(p.r - q.r) <= 3 && std::abs(p.g - q.g) <= 3 && std::abs(p.b - q.b) <= 3;
  };
  EXPECT_TRUE(same(after.first, before.second)) << "the right piece now shows on the left cell";
  EXPECT_TRUE(same(after.second, before.first)) << "and the left piece on the right cell";
  EXPECT_EQ(GameManager::moves, 1);
  Screen::reset();
}

// The level as the window draws it, shapes blended straight onto the surface and only changed areas drawn
// again, against SDL drawing every frame whole: the same pixels, to the bit, but for turned items (the moves
// panel swinging), which the window turns itself; those look as SDL's turned copies do, within their edges'
// smoothing.
TEST(InGameRender, BlendedOntoTheSurfaceTheLevelLooksAsSdlDrawsIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  harness::Harness h;
  SdlSession sdl(SdlSession::Video::Dummy);
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  OffscreenTarget plainTarget(360, 640), directTarget(360, 640);
  SdlRenderer plain(plainTarget.renderer());
  SdlRenderer direct(directTarget.renderer(), SpriteTable::builtIn(), directTarget.surface());
  scenes::registerAll(h.engine());
  int turnedSeen = 0;
  for (int level : {1, 8}) {  // a square and a hexagonal board
    SCOPED_TRACE(level);
    TeskLevelParserXML::currentLevel = level;
    h.engine().loadScene("InGame");
    // The cover and the goal hint coming in and going, the board's loops starting.
    for (int frame = 0; frame < 90; ++frame) {
      h.frames(1);
      if (frame % 10 != 9) continue;
      const std::vector<DrawItem> items = DrawList::build();
      plain.render(items);
      direct.renderChanges(items);
      // Where turned items lie, a pixel more around for their smoothed edges.
      const std::vector<SdlRenderer::Area> bounds = direct.measure(items);
      std::vector<SdlRenderer::Area> turned;
      for (size_t i = 0; i < items.size(); ++i)
        if (std::fmod(std::fabs(items[i].rotation), 360.0f) > 1e-3f && !bounds[i].empty())
          turned.push_back({bounds[i].x0 - 1, bounds[i].y0 - 1, bounds[i].x1 + 1, bounds[i].y1 + 1});
      int elsewhere = 0, within = 0, far = 0;
      for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 360; ++x) {
          const OffscreenTarget::Pixel a = plainTarget.pixel(x, y), b = directTarget.pixel(x, y);
          const bool inTurned = std::any_of(turned.begin(), turned.end(), [&](const SdlRenderer::Area& t) {
            return x >= t.x0 && x < t.x1 && y >= t.y0 && y < t.y1;
          });
          if (!inTurned) {
            elsewhere += !(a == b);
            continue;
          }
          ++within;
          far += std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24;
        }
      ASSERT_EQ(elsewhere, 0) << "frame " << frame;
      // Only edge pixels differ much: SDL's turned copy leaves out its picture's outermost pixels.
      EXPECT_LT(far, within / 10 + 1) << "frame " << frame;
      turnedSeen += within > 0;
    }
  }
  EXPECT_GT(turnedSeen, 0) << "the moves panel swings in some frame checked";
  Screen::reset();
}
