// The InGame scene of a real level drawn off-screen: every cell shows its piece's sprite-table colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "board/Board.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlRenderer.h"
#include "engine/window/SdlSession.h"
#include "engine/window/SpriteTable.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

using namespace engine;

TEST(InGameRender, EveryCellShowsItsPieceColour) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  harness::Harness h;
  SdlSession sdl(SdlSession::Video::Dummy);
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  OffscreenTarget target(360, 640);
  SdlRenderer renderer(target.renderer());
  scenes::registerAll(h.engine());
  for (int level : {1, 8}) {  // a square and a hexagonal board
    SCOPED_TRACE(level);
    TeskLevelParserXML::currentLevel = level;
    h.engine().loadScene("InGame");
    h.frames(3);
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
