// The cell borders on a shaped board, the layout editor's operations, and the debug grid overlay.
#include <gtest/gtest.h>

#include <string_view>

#include "board/BoarderPannel.h"
#include "board/BoardLayout.h"
#include "board/BoardTestKit.h"
#include "board/BorderController.h"
#include "board/VisualizedGrid.h"
#include "effects/PetAnimation.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The layout is a component of the same object as the GameManager. The lookup is dereferenced
// without a test, so a run passed here must have a board that carries one.
BoardLayout& layoutOf(kit::BoardRun& run) { return *run.gm().gameObject()->getComponent<BoardLayout>(); }

// A border's box: its part of that name, or the border itself where it is its own box (a box-only border).
engine::GameObject* boxOf(engine::GameObject* border) {
  if (engine::Transform* t = border->transform()->find("Boxx")) return t->gameObject();
  // Without a child called Boxx, the border counts as its own box only when its controller's
  // BoarderBox points back at it. A full border that had lost its box therefore gives null rather
  // than passing for a box-only one.
  auto* frame = border->getComponent<BorderController>();
  return frame && frame->BoarderBox.get() == border ? border : nullptr;
}

// Reads the border as one flag per entry of kPartNames, in that order, so a change to the order of
// the names changes every expected list below. The box is the last of the nine, at index 8. The
// flags are each part's own activeSelf, not whether its parents are active.
std::vector<bool> partsShown(engine::GameObject* border) {
  std::vector<bool> shown;
  for (const char* name : BorderController::kPartNames) {
    engine::Transform* t = border->transform()->find(name);
    // A part that does not exist reads as hidden instead of failing. This lets a box-only border,
    // which has no children, be compared with a full one by the same nine flags.
    engine::GameObject* part = t ? t->gameObject() : std::string_view(name) == "Boxx" ? boxOf(border) : nullptr;
    shown.push_back(part && part->activeSelf());
  }
  return shown;
}

}  // namespace

// Holes get none; every other cell one border, behind everything at depth 26, with only its box shown.
TEST(BoxBorder, EveryCellButTheHolesGetsABoxedBorderAtDepth26) {
  kit::Level lv;
  // Four columns by three rows, with code 1 in the four corners: 12 cells less 4 holes leave the 8
  // borders counted at the end. The covered cells in the middle row, codes 2 and 4, get a border
  // like the plain ones.
  lv.panels = "1001 / 0240 / 1001";
  kit::BoardRun run(lv);
  run.h().advance(0.1);
  const std::vector<bool> onlyBox = {false, false, false, false, false, false, false, false, true};
  int borders = 0;
  run.gm().forEachCell([&](Board& c) {
    // arrayRef holds column, then row. The corners are columns 0 and 3 in any row but the middle
    // one, so (0, 0) is a hole and (0, 1) is not.
    const bool hole = (c.arrayRef[0] == 0 || c.arrayRef[0] == 3) && c.arrayRef[1] != 1;
    engine::GameObject* border = c.panel->BorderPanel.get();
    SCOPED_TRACE(std::to_string(c.arrayRef[0]) + "," + std::to_string(c.arrayRef[1]));
    if (hole) {
      EXPECT_EQ(border, nullptr);
      return;
    }
    // A failed assertion here leaves only the lambda, and the walk goes on to the next cell. The
    // count after the walk also shows such a cell, since it is raised only past this line.
    ASSERT_TRUE(border);
    ++borders;
    EXPECT_EQ(border->transform()->parent(), run.gm().transform());
    EXPECT_FLOAT_EQ(border->transform()->localPosition().z, BorderController::kDepth);
    engine::GameObject* floor = c.panel->defaultPanel.get();
    ASSERT_TRUE(floor);
    EXPECT_FLOAT_EQ(border->transform()->localPosition().x, floor->transform()->localPosition().x);
    EXPECT_FLOAT_EQ(border->transform()->localPosition().y, floor->transform()->localPosition().y);
    // The box a little under the floor tile, reaching past it so the boxes join.
    engine::GameObject* box = boxOf(border);
    ASSERT_TRUE(box);
    // The scales compared are world scales, so the check is the same whether the box is a child of
    // the border or the border itself.
    EXPECT_NEAR(box->transform()->lossyScale().x,
                floor->transform()->lossyScale().x * 0.88f * BorderController::kBoxReach, 1e-5);
    EXPECT_NEAR(box->transform()->lossyScale().y,
                floor->transform()->lossyScale().y * 0.88f * BorderController::kBoxReach, 1e-5);
    EXPECT_EQ(partsShown(border), onlyBox);
  });
  EXPECT_EQ(borders, 8);
}

TEST(BorderController, ShowsAndRemovesEachPartByName) {
  harness::Harness h;
  scenes::registerAll(h.engine());
  engine::GameObject* border = engine::instantiate(BorderController::templateName);
  ASSERT_TRUE(border);
  auto* frame = border->getComponent<BorderController>();
  ASSERT_TRUE(frame);
  EXPECT_EQ(partsShown(border), std::vector<bool>(9, false)) << "all hidden when made";
  frame->showTopLeftCurve();
  frame->ShowTop();
  frame->ShowLeft();
  frame->showBottomRightCurve();
  // Indices 0 and 3 are the two curves; 4 and 7 are the top and left edges. Removing those edges
  // and showing the box then leaves 0, 3 and 8, so the curves are untouched by the removal of the
  // edges beside them.
  EXPECT_EQ(partsShown(border), (std::vector<bool>{true, false, false, true, true, false, false, true, false}));
  frame->RemoveUp();
  frame->RemoveLeft();
  frame->ShowBox();
  EXPECT_EQ(partsShown(border), (std::vector<bool>{true, false, false, true, false, false, false, false, true}));
  frame->hideAll();
  EXPECT_EQ(partsShown(border), std::vector<bool>(9, false));
}

// A border that only ever shows its box is made of the box alone, drawn as the full border draws its box: the
// same sprite (the theme's, once started), order, place and scale.
TEST(BorderController, TheBoxOnlyBorderDrawsItsBoxAsTheFullBorderDoes) {
  harness::Harness h;
  scenes::registerAll(h.engine());
  // The theme index is static and outlives the harness. It is set before the frame that starts the
  // borders, because they take their themed sprite then, and goes back to 0 at the end for the
  // tests that follow.
  PetAnimation::Bgindex = 1;
  engine::GameObject* full = engine::instantiate(BorderController::templateName);
  engine::GameObject* boxOnly = engine::instantiate(BorderController::boxTemplateName);
  ASSERT_TRUE(full && boxOnly);
  EXPECT_EQ(boxOnly->name, full->name);
  // Placed as the layout places each: the box-only border takes the box's reach itself.
  const engine::Vector3 scale{0.7f, 0.9f, 1};
  for (engine::GameObject* g : {full, boxOnly}) {
    g->transform()->setLocalPosition({1.5f, -2.25f, BorderController::kDepth});
    g->transform()->setLocalScale(
        g == boxOnly ? engine::Vector3{scale.x * BorderController::kBoxReach, scale.y * BorderController::kBoxReach, 1}
                     : scale);
    g->getComponent<BorderController>()->ShowBox();
  }
  h.frames(1);
  EXPECT_TRUE(boxOnly->transform()->children().empty()) << "the box is the border itself";
  EXPECT_EQ(partsShown(boxOnly), partsShown(full));
  engine::Transform* a = boxOf(full)->transform();
  engine::Transform* b = boxOf(boxOnly)->transform();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->position(), a->position());
  EXPECT_FLOAT_EQ(b->lossyScale().x, a->lossyScale().x);
  EXPECT_FLOAT_EQ(b->lossyScale().y, a->lossyScale().y);
  EXPECT_FLOAT_EQ(b->lossyScale().z, a->lossyScale().z);
  auto* ra = a->gameObject()->getComponent<engine::SpriteRenderer>();
  auto* rb = b->gameObject()->getComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(rb->sprite, "border_box_1");
  EXPECT_EQ(rb->sprite, ra->sprite);
  EXPECT_EQ(rb->sortingOrder, ra->sortingOrder);
  EXPECT_EQ(rb->color, ra->color);
  PetAnimation::Bgindex = 0;
}

// The box-only border is made showing its box (its one part), so the layout has nothing to switch; the full
// border still starts with every part hidden.
TEST(BorderController, TheBoxOnlyBorderIsMadeShowingItsBox) {
  harness::Harness h;
  scenes::registerAll(h.engine());
  engine::GameObject* boxOnly = engine::instantiate(BorderController::boxTemplateName);
  engine::GameObject* full = engine::instantiate(BorderController::templateName);
  ASSERT_TRUE(boxOnly && full);
  std::vector<bool> onlyBox(9, false);
  onlyBox[8] = true;
  EXPECT_EQ(partsShown(boxOnly), onlyBox);
  EXPECT_EQ(partsShown(full), std::vector<bool>(9, false));
  auto* frame = boxOnly->getComponent<BorderController>();
  ASSERT_TRUE(frame);
  // As the box is the border itself, hiding the box switches off the whole object, not a child of
  // it. ShowBox must still work from that state, through the same controller.
  EXPECT_EQ(frame->BoarderBox.get(), boxOnly);
  frame->hideAll();
  EXPECT_EQ(partsShown(boxOnly), std::vector<bool>(9, false)) << "it hides as any border does";
  frame->ShowBox();
  EXPECT_EQ(partsShown(boxOnly), onlyBox);
}

// A border carried with its panel to another cell lands where that cell's border belongs.
TEST(BorderController, FollowsAPanelToItsNewPlace) {
  kit::Level lv;
  lv.panels = "00 / 00";
  kit::BoardRun run(lv);
  run.h().advance(0.1);
  Board& from = run.cell(0, 1);
  Board& to = run.cell(1, 1);
  std::shared_ptr<BoardPanel> moved = from.panel;
  engine::GameObject* border = moved->BorderPanel.get();
  ASSERT_TRUE(border);
  // The target is worked out from the other cell's own panel before anything moves, so it does not
  // depend on the code that is being tested.
  const engine::Vector3 target = BorderController::placeFor(*to.panel);
  // The block's panel now sits on the other cell, its floor tile moved along.
  moved->defaultPanel->transform()->setLocalPosition(to.panel->defaultPanel->transform()->localPosition());
  // Nothing but the floor tile's position tells this call of the other cell, since the panel still
  // belongs to the first. The tile must therefore be moved before the call. The wait of 0.3 s
  // outlasts the 0.2 s move.
  BorderController::followPanel(*moved, 0.2f);
  run.h().advance(0.3);
  EXPECT_NEAR(border->transform()->localPosition().x, target.x, 1e-4);
  EXPECT_NEAR(border->transform()->localPosition().y, target.y, 1e-4);
  EXPECT_FLOAT_EQ(border->transform()->localPosition().z, BorderController::kDepth);
}

TEST(BoarderPannel, TakesTheThemesSpriteWhenItHasOne) {
  struct Row {
    int theme;
    std::vector<std::string> sprites;
    const char* expected;
  };
  // The theme is an index into the list: 1 takes "b", while 2 is past the end of two sprites and
  // leaves the renderer its own. An empty list does the same even for theme 0.
  const std::vector<Row> table = {{0, {"a", "b"}, "a"}, {1, {"a", "b"}, "b"}, {2, {"a", "b"}, "own"}, {0, {}, "own"}};
  for (const Row& r : table) {
    harness::Harness h;
    PetAnimation::Bgindex = r.theme;
    auto* g = engine::GameObject::create("frame");
    g->addComponent<engine::SpriteRenderer>()->sprite = "own";
    // The list is given before the first frame, which is when the sprite is chosen.
    g->addComponent<BoarderPannel>()->pannels = std::make_shared<const std::vector<std::string>>(r.sprites);
    h.frames(1);
    EXPECT_EQ(g->getComponent<engine::SpriteRenderer>()->sprite, r.expected) << r.theme;
  }
  PetAnimation::Bgindex = 0;
}

// Toggles wrap within the kinds; a step below zero lands on the last; panel changes take the default strength.
TEST(LayoutEditing, TogglesWrapWithinTheKinds) {
  kit::Level lv;
  lv.panels = "000 / 000";
  kit::BoardRun run(lv);
  BoardLayout& layout = layoutOf(run);
  GameManager& gm = run.gm();
  const int panels = static_cast<int>(gm.panelTypes.size());
  const int pieces = static_cast<int>(gm.pieceTypes.size());
  gm.NumOfActiveType = 5;
  struct Row {
    int code, step, count, expected;
  };
  // The third row shows that a step below zero is not a remainder: 3 - 5 is -2, yet the result is
  // the last kind, not the one before it.
  for (const Row& r : std::vector<Row>{{panels - 1, 1, panels, 0}, {0, -1, panels, panels - 1},
                                       {3, -5, panels, panels - 1}, {2, 3, panels, 5}}) {
    layout.setPanel(4, r.code);
    // Written after setPanel, so the default strength found below can only come from the toggle.
    layout.pStrength[4] = 9;
    layout.togglePanel(4, r.step);
    EXPECT_EQ(layout.panelArray[4], r.expected) << r.code << " " << r.step;
    EXPECT_EQ(layout.pStrength[4], gm.panelType(r.expected)->defaultStrength);
  }
  layout.setPiece(2, pieces - 1);
  layout.pStrength[2] = 7;
  layout.togglePiece(2, 1);
  EXPECT_EQ(layout.pieceArray[2], 0);
  EXPECT_EQ(layout.pStrength[2], 7) << "a piece change keeps the strength";
  layout.togglePiece(2, -1);
  EXPECT_EQ(layout.pieceArray[2], pieces - 1);
  // With NumOfActiveType at 5 the colour codes run from 0 to 5 inclusive, six in all, so the
  // seventh reading is 0 again and a step down from 0 gives 5.
  std::vector<int> colours;
  layout.colorArray[0] = 0;
  for (int i = 0; i < 7; ++i) {
    colours.push_back(layout.colorArray[0]);
    layout.toggleColor(0, 1);
  }
  EXPECT_EQ(colours, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
  layout.colorArray[0] = 0;
  layout.toggleColor(0, -1);
  EXPECT_EQ(layout.colorArray[0], 5);
}

TEST(LayoutEditing, WholeBoardOperationsVisitEveryPositionOnce) {
  kit::Level lv;
  lv.panels = "000 / 000";
  kit::BoardRun run(lv);
  BoardLayout& layout = layoutOf(run);
  // Each click adds the step once to each of the six positions. A position visited twice would
  // read 2 after the first call, and one left out would still read 0.
  layout.clickAll(1);
  EXPECT_EQ(layout.panelArray, std::vector<int>(6, 1));
  layout.clickAll(1);
  EXPECT_EQ(layout.panelArray, std::vector<int>(6, 2));
  // Pieces and colours get values other than 0, so that each reset shows both what it clears and
  // what it leaves alone.
  layout.pieceArray.assign(6, 3);
  layout.colorArray.assign(6, 2);
  layout.resetPanelOnly();
  EXPECT_EQ(layout.panelArray, std::vector<int>(6, 0));
  EXPECT_EQ(layout.pieceArray, std::vector<int>(6, 3));
  layout.resetPieceOnly();
  EXPECT_EQ(layout.pieceArray, std::vector<int>(6, 0));
  EXPECT_EQ(layout.colorArray, std::vector<int>(6, 2));
  layout.resetColorOnly();
  EXPECT_EQ(layout.colorArray, std::vector<int>(6, 0));
  layout.panelArray.assign(6, 4);
  layout.pieceArray.assign(6, 1);
  layout.colorArray.assign(6, 1);
  layout.resetMe();
  EXPECT_EQ(layout.panelArray, std::vector<int>(6, 0));
  EXPECT_EQ(layout.pieceArray, std::vector<int>(6, 0));
  EXPECT_EQ(layout.colorArray, std::vector<int>(6, 0));
  // The full reset also brings the strengths back, to the default of panel kind 0.
  EXPECT_EQ(layout.pStrength, std::vector<int>(6, run.gm().panelType(0)->defaultStrength));
}

// The overlay's corners are refreshed only every refreshRate-th drawing; what it draws follows the switches.
TEST(VisualizedGrid, DrawsCornersAndCellBoxesAsAsked) {
  kit::Level lv;
  lv.panels = "000 / 000";
  kit::BoardRun run(lv);
  auto* grid = run.gm().gameObject()->getComponent<VisualizedGrid>();
  ASSERT_TRUE(grid);
  GameManager& gm = run.gm();
  gm.showCorners = gm.showGrid = gm.showPaddedTile = false;
  // From 0, refreshRate - 1 drawings leave the corners at their initial zeros. The call inside the
  // next empty() check is the one that computes them, so the corner checks after it depend on it.
  grid->internalTimer = 0;
  for (int i = 0; i < grid->refreshRate - 1; ++i) grid->drawOverlay();
  EXPECT_FLOAT_EQ(grid->Corners.TopR.x, 0) << "not yet recomputed";
  EXPECT_TRUE(grid->drawOverlay().empty());
  // The board is centred on its object, so each corner lies half the board away: for 3 by 2 cells,
  // 1.5 cell sizes across and 1 up or down.
  const float hw = gm.size * gm.boardWidth / 2, hh = gm.size * gm.boardHeight / 2;
  const engine::Vector3 p = gm.transform()->position();
  EXPECT_FLOAT_EQ(grid->Corners.TopR.x, p.x + hw);
  EXPECT_FLOAT_EQ(grid->Corners.BottomL.y, p.y - hh);
  gm.showCorners = true;
  EXPECT_EQ(grid->drawOverlay().size(), 8u);
  gm.showCorners = false;
  gm.showGrid = gm.showPaddedTile = true;
  const auto shapes = grid->drawOverlay();
  // Six cells give two shapes each: the full cell box, then the padded box of the same cell. In
  // each, a is the centre and b the size.
  ASSERT_EQ(shapes.size(), 12u);
  EXPECT_FLOAT_EQ(shapes[0].b.x, gm.size);
  EXPECT_FLOAT_EQ(shapes[1].b.x, gm.size * (1 - gm.paddingPercentage / 100));
  EXPECT_FLOAT_EQ(shapes[0].a.x, grid->Corners.BottomL.x + gm.size / 2) << "cell (0,0) first";
  gm.showGrid = gm.showPaddedTile = false;
}

TEST(VisualizedGrid, FrameCellCentresFromEachCorner) {
  // Cells are counted inward from the named corner, and a centre lies half a cell further in. For
  // column 1, row 2 and size 2 from the bottom left: x = -4 + 1.5 * 2 = -1 and y = -6 + 2.5 * 2 =
  // -1. From the right or the top the same distances are subtracted.
  VisualizedGrid::VectorFrame f({-4, 6}, {4, 6}, {-4, -6}, {4, -6}, 1);
  // The hex rows start from the square centre, scale x by 0.865 and shift y by a quarter of a
  // cell: column 1 goes from (-1, -1) to (-0.865, -1.5), and column 2 from (1, -1) to (0.865,
  // -0.5). Neighbouring columns thus stand half a cell apart in height.
  const std::vector<std::pair<engine::Vector3, engine::Vector3>> table = {
      {f.CalculatePosFromBottomLeft(1, 2, 2), {-1, -1, 1}},
      {f.CalculatePosFromTopLeft(1, 2, 2), {-1, 1, 1}},
      {f.CalculatePosFromTopRight(1, 2, 2), {1, 1, 1}},
      {f.CalculatePosFromBottomRight(1, 2, 2), {1, -1, 1}},
      {f.CalculatePosFromBottomLeftHex(1, 2, 2), {-0.865f, -1.5f, 1}},
      {f.CalculatePosFromBottomLeftHex(2, 2, 2), {1 * 0.865f, -0.5f, 1}},
  };
  for (auto& [got, expected] : table) {
    EXPECT_NEAR(got.x, expected.x, 1e-5);
    EXPECT_NEAR(got.y, expected.y, 1e-5);
    EXPECT_NEAR(got.z, expected.z, 1e-5);
  }
}
