// The in-level scene: what it holds, the level road it runs, and the loader it makes when none exists.
#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardTestKit.h"
#include "board/BoardLayout.h"
#include "board/VisualizedGrid.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/counts/StoreManager.h"
#include "effects/CustomAnimations.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMesh.h"
#include "goals/VisualManager.h"
#include "kinds/PieceDefinition.h"
#include "engine/render/SpriteRenderer.h"
#include "kinds/KindsTable.h"
#include "board/BorderController.h"
#include "scenes/InGameScene.h"
#include "shell/services/AudioPlayer.h"

using engine::GameObject;

TEST(InGameScene, HoldsTheBoardObjectTheNamedObjectsAndACameraOnTheBoard) {
  kit::BoardRun run(1);
  GameObject* board = GameObject::find("GameManagerPanel");
  ASSERT_NE(board, nullptr);
  EXPECT_NE(board->getComponent<GameManager>(), nullptr);
  EXPECT_NE(board->getComponent<BoardLayout>(), nullptr);
  EXPECT_NE(board->getComponent<WinningConditions>(), nullptr);
  EXPECT_NE(board->getComponent<VisualManager>(), nullptr);
  EXPECT_NE(board->getComponent<AudioPlayer>(), nullptr);
  EXPECT_NE(board->getComponent<CustomAnimations>(), nullptr);
  EXPECT_NE(board->getComponent<VisualizedGrid>(), nullptr);
  for (const char* name : {"messageTxt", "fh", "mergePellan"}) EXPECT_NE(GameObject::find(name), nullptr) << name;
  EXPECT_NE(GameObject::find("messageTxt")->getComponent<engine::TextMesh>(), nullptr);

  // Every cell of the board lies inside the camera's view.
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->gameObject()->tag, "MainCamera");
  GameManager& gm = run.gm();
  gm.forEachCell([&](Board& c) {
    engine::Vector3 v = cam->worldToViewportPoint(c.position);
    EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << c.arrayRef[0] << "," << c.arrayRef[1];
  });
  EXPECT_EQ(gm.GamePlayCam.get(), cam);
  EXPECT_FLOAT_EQ(gm.gravityDelayTimeDummy, 0.3f);
}

TEST(InGameScene, KindHoldersCarryTheKindsInTableOrder) {
  kit::BoardRun run(1);
  GameManager& gm = run.gm();
  ASSERT_EQ(gm.pieceTypes.size(), kinds::pieceKindNames.size());
  ASSERT_EQ(gm.panelTypes.size(), kinds::panelKindNames.size());
  // The component class names end with the table's names.
  auto named = [](const engine::Component* c, std::string_view name) {
    std::string t = typeid(*c).name();
    return t.size() >= name.size() && t.compare(t.size() - name.size(), name.size(), name) == 0;
  };
  for (size_t i = 0; i < gm.pieceTypes.size(); ++i)
    EXPECT_TRUE(named(gm.pieceTypes[i].get(), kinds::pieceKindNames[i])) << i << " " << kinds::pieceKindNames[i];
  for (size_t i = 0; i < gm.panelTypes.size(); ++i)
    EXPECT_TRUE(named(gm.panelTypes[i].get(), kinds::panelKindNames[i])) << i << " " << kinds::panelKindNames[i];
  EXPECT_EQ(gm.pieceManager->transform()->parent(), gm.transform());
}

TEST(InGameScene, HexagonLevelsOfTheDocumentGetHexagonGrids) {
  for (int level : {1, 8, 16, 24, 1003, 1004}) {
    SCOPED_TRACE(level);
    kit::BoardRun run(level);
    EXPECT_EQ(run.gm().boardType, scenes::isHexagonLevel(level) ? BoardType::Hexagon : BoardType::Square);
    EXPECT_EQ(scenes::isHexagonLevel(level), level == 8 || level == 16 || level == 24 || level == 1003);
  }
}

TEST(InGameScene, MakesTheLevelLoaderOnceAndKeepsItAcrossScenes) {
  kit::BoardRun run(2);
  ASSERT_TRUE(TeskLevelParserXML::mee);
  TeskLevelParserXML* loader = TeskLevelParserXML::mee.get();
  EXPECT_EQ(run.gm().boardWidth, 7);  // level 2 of the built-in document
  run.open(3);
  EXPECT_EQ(TeskLevelParserXML::mee.get(), loader);
  EXPECT_EQ(GameObject::findObjectsOfType<TeskLevelParserXML>(true).size(), 1u);
  EXPECT_EQ(TeskLevelParserXML::currentLevelVo().levelName, "lv3");
}

TEST(InGameScene, TheBoosterStripSwingsOneUnlockedBoosterWhileFewMovesAreLeft) {
  kit::BoardRun run(1);
  engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, 20);
  WinningConditions* wc = WinningConditions::obj.get();
  wc->ShowUIElements();  // the HUD, the strip with it, comes in
  run.h().advance(1);
  BoosterStrip* strip = BoosterStrip::obj.get();
  ASSERT_NE(strip, nullptr);
  strip->enableUnlocked();
  GameObject* boosters = GameObject::find("AllBoosters");
  ASSERT_NE(boosters, nullptr);
  auto swinging = [&] {
    int n = 0;
    for (engine::Transform* slot : boosters->transform()->children())
      if (std::abs(slot->localEulerAngles().z) > 0.01f) ++n;
    return n;
  };
  GameManager::moves = WinningConditions::allowedMoves - 5;
  wc->checkMoves();
  run.h().advance(0.25);
  EXPECT_EQ(swinging(), 1);
  GameManager::moves = WinningConditions::allowedMoves - 6;
  wc->checkMoves();
  EXPECT_EQ(swinging(), 0) << "more moves again: every booster stands straight";
}

TEST(InGameScene, AMergeLevelShowsTheCollectedMergeLookInItsGoalSlotAndTagsTheStages) {
  kit::Level lv;
  lv.panels = "000000 / 000000 / 000000 / 000000 / 000000 / 000000";
  lv.attrs = {{"meregethings", "3"}};
  kit::BoardRun run(lv);
  WinningConditions* wc = WinningConditions::obj.get();
  ASSERT_NE(wc, nullptr);
  ASSERT_TRUE(wc->ismergeGame);
  PieceDefinition* normal = run.gm().pieceType(kinds::kNormalPiece);
  ASSERT_NE(normal, nullptr);
  ASSERT_GE(normal->skin.size(), 12u) << "merge levels need skins 9 to 11";
  for (auto [skin, tag] : {std::pair{9, "banana"}, {10, "banana2"}}) {
    GameObject* look = engine::instantiate(normal->getSkin(skin));
    ASSERT_NE(look, nullptr) << skin;
    EXPECT_EQ(look->tag, tag) << skin;
  }
  GameObject* counter = wc->MergeText ? wc->MergeText->gameObject() : nullptr;
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(wc->MergeText->text, "3");
  // A goal board (hidden until the HUD slides in) carries an icon in the collected look.
  bool shown = false;
  for (const GoalSlot& slot : wc->goalSlotsMade()) {
    GameObject* b = slot.board.get();
    if (!b) continue;
    for (auto* r : b->getComponentsInChildren<engine::SpriteRenderer>(true))
      if (r->sprite == normal->getSkin(11)) shown = true;
  }
  EXPECT_TRUE(shown);
}

// The goal popup swings out across the board as play begins: from the frame the board's loops start it is
// wholly off every cell (and it never shows at the screen's edge while it waits to swing in).
TEST(InGameScene, TheGoalPopupCoversNoCellOnceTheBoardPlays) {
  for (int level : {1, 8}) {  // a square and a hexagonal board
    SCOPED_TRACE(level);
    kit::BoardRun run(level, 1, kit::Hint::Run);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float halfHeight = cam->orthographicSize, halfWidth = halfHeight * engine::Camera::aspect();
    const engine::Vector3 eye = cam->transform()->position();
    double loopsAt = -1;
    for (double t = 0; t < 8; t += run.h().stepSeconds()) {
      run.h().frames(1);
      if (loopsAt < 0 && run.gm().boardCheckStarted) loopsAt = t + 0.5;  // BoardCheckStart(0.5)
      std::vector<engine::DrawItem> cells, popup;
      for (const engine::DrawItem& i : engine::DrawList::build()) {
        if (i.ui) continue;
        if (i.sprite.rfind("cell_", 0) == 0) cells.push_back(i);
        if (i.sprite == "goal_popup") popup.push_back(i);
      }
      for (const engine::DrawItem& p : popup) {
        const bool onScreen = p.rectMax.x > eye.x - halfWidth && p.rectMin.x < eye.x + halfWidth &&
                              p.rectMax.y > eye.y - halfHeight && p.rectMin.y < eye.y + halfHeight;
        if (t < 1) {
          EXPECT_FALSE(onScreen) << "at " << t << " s, before it swings in";
        }
        if (loopsAt < 0 || t < loopsAt) continue;
        for (const engine::DrawItem& c : cells)
          ASSERT_FALSE(p.rectMax.x > c.rectMin.x && p.rectMin.x < c.rectMax.x && p.rectMax.y > c.rectMin.y &&
                       p.rectMin.y < c.rectMax.y)
              << "at " << t << " s the popup covers the cell at " << c.position.x << "," << c.position.y;
      }
    }
    EXPECT_GT(loopsAt, 0) << "the board's loops never started";
  }
}

// The pattern frame built on a real level's board: each cell gets its four side objects, the sides it shares
// with plain cells taken off, its outer corners rounded where the board ends, and a hole its inner curves.
TEST(InGameScene, ThePatternFrameOutlinesTheBoardAndRoundsAHolesCorners) {
  kit::BoardRun run(1);
  GameManager& gm = run.gm();
  auto* layout = GameObject::find("GameManagerPanel")->getComponent<BoardLayout>();
  const int w = gm.boardWidth, h = gm.boardHeight;
  ASSERT_GE(w, 3);
  ASSERT_GE(h, 3);
  layout->panelArray.assign(static_cast<size_t>(w * h), 0);
  layout->panelArray[static_cast<size_t>(1 * w + 1)] = 1;  // a hole in the second row, second column
  const auto standalone = [] {
    std::vector<BorderController*> found;
    for (GameObject* g : GameObject::allObjects())
      if (auto* b = g->getComponent<BorderController>(); b && !g->transform()->parent()) found.push_back(b);
    return found;
  };
  ASSERT_TRUE(standalone().empty()) << "the level's own frame hangs on the layout";
  layout->KelmScript();
  const std::vector<BorderController*> made = standalone();
  ASSERT_EQ(made.size(), static_cast<size_t>(4 * (w * h - 1) + 1));
  const auto on = [](const engine::Ref<GameObject>& part) { return part && part->activeSelf(); };
  // The top-left cell: its top and left sides stay, the sides it shares go, its outer corner is round.
  EXPECT_TRUE(on(made[0]->boader_top));
  EXPECT_FALSE(on(made[1]->boader_down)) << "the cell below is plain";
  EXPECT_TRUE(on(made[2]->boader_left));
  EXPECT_FALSE(on(made[3]->boader_right)) << "the cell to the right is plain";
  EXPECT_TRUE(on(made[3]->top_left_curve));
  EXPECT_FALSE(on(made[3]->top_right_curve));
  // A cell inside the board keeps no side.
  const size_t inner = 4 * static_cast<size_t>(2 * w + 2 - 1);  // row 2, column 2, after the hole
  EXPECT_FALSE(on(made[inner]->boader_top));
  EXPECT_FALSE(on(made[inner + 1]->boader_down));
  EXPECT_FALSE(on(made[inner + 2]->boader_left));
  EXPECT_FALSE(on(made[inner + 3]->boader_right));
  // The hole's object carries its three inner curves.
  BorderController* curves = made[4 * static_cast<size_t>(w + 1)];
  EXPECT_TRUE(on(curves->top_left_curve));
  EXPECT_TRUE(on(curves->bottom_left_curve));
  EXPECT_TRUE(on(curves->bottom_right_curve));
  EXPECT_FALSE(on(curves->boader_top));
}

// A belt made from the level scene's template runs its picture along with the clock.
TEST(InGameScene, ABeltsPictureRunsAlongIt) {
  kit::BoardRun run(1);
  GameObject* belt = engine::instantiate("belt");
  ASSERT_NE(belt, nullptr);
  auto* look = belt->getComponent<engine::SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  run.h().frames(2);
  const float before = look->materialOffsets[0].x;
  run.h().advance(0.5);
  EXPECT_NEAR(look->materialOffsets[0].x - before, 0.25f, 0.03f) << "half a picture a second, across";
  EXPECT_FLOAT_EQ(look->materialOffsets[0].y, 0);
}

