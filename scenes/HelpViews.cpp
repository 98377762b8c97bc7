#include "scenes/HelpViews.h"

#include <array>
#include <string>
#include <vector>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "effects/CustomAnimations.h"
#include "scenes/BoardKinds.h"
#include "scenes/EffectTemplates.h"
#include "goals/WinningConditions.h"
#include "scenes/SceneObjects.h"
#include "tutorial/ButtonsHandler.h"
#include "tutorial/Help.h"
#include "tutorial/HelpClose.h"
#include "tutorial/HelpContinue.h"
#include "tutorial/HelpManager.h"
#include "tutorial/NewUserHelp.h"

using engine::GameObject;
using engine::Vector3;

namespace scenes {
namespace {

// Help popups draw over the level and its HUD; the tutorial over the board, its lifted pieces (order 10)
// in front of its backdrops.
constexpr int kHelpOrder = 60;
constexpr int kPieceOrder = 10;
constexpr int kTutorialOrder = 45;
constexpr int kHelpCount = 39;
constexpr int kTextSize = 80;

// Over the level's HUD, which draws on a layer of its own (a scene without that layer draws them on its
// default one).
void drawOverHud(GameObject* root) {
  for (auto* r : root->getComponentsInChildren<engine::SpriteRenderer>(true))
    r->sortingLayerName = WinningConditions::kHudSortingLayer;
  for (auto* t : root->getComponentsInChildren<engine::TextMesh>(true))
    t->sortingLayerName = WinningConditions::kHudSortingLayer;
}

struct HelpPage {
  const char* title;
  const char* text;
  std::vector<HelpOf> demos;
};

// The content of each help number: 1 to 16 teach the moves (the settings panel's list), 17 on the
// level's own helps.
const std::array<HelpPage, kHelpCount>& pages() {
  static const std::array<HelpPage, kHelpCount> table = {{
      {"Match three", "Swap two pieces side by side_to line up three of a colour.", {HelpOf::THREE_MATCH}},
      {"Row piece", "Four in a column make_a piece that clears its row.", {HelpOf::HORIZONTAL}},
      {"Clear a row", "Match a row piece_to clear its whole row.", {HelpOf::HORIZONTAL_USE}},
      {"Bomb", "Five in a T make a bomb.", {HelpOf::T_SHAPE}},
      {"Set off a bomb", "Match a bomb to blow up_the pieces around it.", {HelpOf::TORL_USE}},
      {"Colour bomb", "Five in a line make a colour bomb.", {HelpOf::FIVEPOWER}},
      {"Column piece", "Four in a row make_a piece that clears its column.", {HelpOf::VERTICAL}},
      {"Clear a column", "Match a column piece_to clear its whole column.", {HelpOf::VERTICAL_USE}},
      {"Bomb", "Five in an L make a bomb too.", {HelpOf::L_SHAPE}},
      {"Use a colour bomb", "Swap it with a piece to clear_every piece of that colour.", {HelpOf::FIVEPOWER_USE}},
      {"Cross", "Swap two line pieces together_to clear a row and a column.", {HelpOf::HORIZ_VERT_MERGE}},
      {"Colour bomb and column", "Swap them: every piece of the colour_turns into a column piece.", {HelpOf::FIVE_V_MERGE}},
      {"Colour bomb and bomb", "Swap them: every piece of the colour_turns into a bomb.", {HelpOf::FIVE_T_MERGE}},
      {"Three rows", "Swap a row piece with a bomb_to clear three rows.", {HelpOf::HORIZ_T_MERGE}},
      {"Three columns", "Swap a column piece with a bomb_to clear three columns.", {HelpOf::VERT_T_MERGE}},
      {"Colour bomb and row", "Swap them: every piece of the colour_turns into a row piece.", {HelpOf::FIVE_H_MERGE}},
      {"Merge", "Match pieces beside the merge pieces_to grow them.", {}},
      {"Collect colours", "Match the colours the goals show.", {HelpOf::THREE_MATCH}},
      {"Frost", "Match on the frost to break it.", {}},
      {"Rocks", "Match beside a rock to crack it.", {}},
      {"Bombs", "Bombs clear the pieces around them.", {HelpOf::TORL_USE}},
      {"Chocolate", "Chocolate spreads: match beside it.", {}},
      {"Against the clock", "Reach the score before the time runs out._The clock starts when you play.", {HelpOf::THREE_MATCH}},
      {"Line pieces", "Four in a line make a line piece;_match it to clear its line.", {HelpOf::HORIZONTAL, HelpOf::HORIZONTAL_USE}},
      {"Locks", "A locked piece cannot move:_match it to open the lock.", {}},
      {"Boosters", "Boosters wait below the board:_tap one, then a piece.", {}},
      {"Colour blockers", "Match the blocker's colour beside it.", {}},
      {"Bears", "Clear the ice above the bears_to free them.", {}},
      {"Shaded floor", "Match on every shaded cell.", {}},
      {"Climbers", "Bring the climbers down to the bottom.", {}},
      {"Treasure", "Bring the treasure down to the arrows.", {}},
      {"Last try", "This level is new: take your time.", {}},
      {"Timer bombs", "Match a timer bomb before its count ends.", {}},
      {"Portals", "Pieces fall through the portals.", {}},
      {"Surprises", "A surprise piece leaves something behind.", {}},
      {"Gifts", "Match a gift to win coins.", {}},
      {"Hidden candies", "Clear the cells to uncover the candies.", {}},
      {"Feed the fox", "Bring the food down to the fox.", {}},
      {"Welcome", "Swap pieces to make matches_and reach the goals.", {HelpOf::THREE_MATCH}},
  }};
  return table;
}

constexpr int kBoostersPage = 26;
const std::array<const char*, 5> kBoosterIcons = {"booster_lollipop", "hpiece_2", "bomb_0", "colorbomb", "booster_swap"};

// Each demo's colour: alternating so two demos of one page differ.
constexpr std::array<int, 2> kDemoSlots = {1, 3};

// The demo's board as the level's board looks: a cell under every place a demo piece can stand (the demo
// lays its pieces out from its pieces' holder, one cell apart).
void addDemoCells(GameObject* back) {
  constexpr float kDemoY = 1.2f;  // the demo's place on its board
  constexpr float kHolderY = -4.88f;
  const float d = HelpManager::kDefaultDistance;
  for (int r = 0; r < Help::kRows; ++r)
    for (int c = 0; c < Help::kColumns; ++c)
      worldSprite(back, "Cell", (r + c) % 2 ? "help_cell2" : "help_cell", {d - 0.15f, d - 0.15f},
                  {HelpManager::kDefaultCentre + d * static_cast<float>(c), kDemoY + kHolderY + d * static_cast<float>(r), -0.1f},
                  kHelpOrder + 1);
}

std::string contentName(int n) { return std::string(HelpManager::kContentPrefix) + std::to_string(n); }

GameObject* makeContent(int n) {
  const HelpPage& page = pages()[static_cast<size_t>(n - 1)];
  auto* g = GameObject::create(contentName(n));
  const std::string key = "helppage" + std::to_string(n);
  worldText(g, "Title", localText((key + "title").c_str(), page.title), {0, 8.8f, -1}, kTextSize + 20, kHelpOrder + 3);
  worldText(g, "Text", localText(key.c_str(), page.text), {0, 5.6f, -1}, kTextSize, kHelpOrder + 3);
  // The boosters' page shows the strip's icons as they stand below the board.
  if (n == kBoostersPage)
    for (size_t i = 0; i < kBoosterIcons.size(); ++i)
      worldSprite(g, "Booster" + std::to_string(i), kBoosterIcons[i], {2.4f, 2.4f},
                  {(static_cast<float>(i) - 2) * 3, -1.5f, -1}, kHelpOrder + 2);
  const size_t demos = page.demos.size();
  for (size_t i = 0; i < demos; ++i) {
    // Two demos stand side by side at a smaller size.
    const float x = demos == 1 ? 0 : (static_cast<float>(i) - 0.5f) * 7.2f;
    const float s = demos == 1 ? 1 : 0.55f;
    auto* board = child(g, "DemoBoard" + std::to_string(i), {x, -2.6f, 0});
    board->transform()->setLocalScale({s, s, 1});
    GameObject* back = worldSprite(board, "Back", "help_board", {13, 10.5f}, {0, -1.2f, 0.5f}, kHelpOrder + 1)->gameObject();
    addDemoCells(back);
    // The demo stands on its board: its pieces draw over it.
    auto* demo = child(back, "Demo");
    demo->transform()->setLocalPosition({0, 1.2f, -0.5f});
    auto* help = demo->addComponent<Help>();
    help->HelpType = page.demos[i];
    help->SlotNum = kDemoSlots[i % kDemoSlots.size()];
  }
  drawOverHud(g);
  return g;
}

GameObject* button(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vector2 size,
                   Vector3 at, int order) {
  GameObject* g = worldSprite(parent, name, sprite, size, at, order)->gameObject();
  g->addComponent<engine::BoxCollider2D>()->size = size;
  return g;
}

GameObject* okButton(GameObject* parent, Vector3 at, float size = 1, const std::string& look = "tut_ok") {
  GameObject* g = button(parent, "okBtn", look, {2.6f * size, 1.3f * size}, at, kTutorialOrder + 4);
  g->addComponent<ButtonsHandler>();
  return g;
}

// A message panel or box of the step script: its text and an OK button of its own. Panels grow in with
// their parent, boxes by themselves: `size` is their look before they grow to 2.5.
GameObject* message(GameObject* parent, const std::string& name, const std::string& key, const char* text,
                    float size) {
  auto* g = child(parent, name);
  auto* look = child(g, "Look");
  look->transform()->setLocalScale({size, size, 1});
  worldSprite(look, "Back", "tut_panel", {12, 4.4f}, {0, 0, 0}, kTutorialOrder);
  worldText(look, "Text", localText(key.c_str(), text), {0, 0.6f, -0.1f}, 55, kTutorialOrder + 2);
  okButton(look, {3.8f, -1.3f, -0.2f});
  g->setActive(false);
  return g;
}

// Texts of the message panels and boxes by their index.
constexpr std::array<const char*, 19> kPanelTexts = {
    "",
    "Swap two pieces to line up three.",
    "Swap these two: four in a row_make a line piece.",
    "",
    "",
    "",
    "Five pieces in a T or L_make a bomb.",
    "Match the line piece_to clear its line.",
    "",
    "Five in a line make_a colour bomb.",
    "Swap the colour bomb with a piece_to clear its colour.",
    "Swap the colour bomb with a piece.",
    "",
    "",
    "Match beside the lock to open it.",
    "Match on the frost to break it.",
    "Match beside the rock to crack it.",
    "Reach the score before the clock runs out.",
    "Match on the shaded floor to clear it.",
};
constexpr std::array<int, 12> kPanelsUsed = {1, 2, 6, 7, 9, 10, 11, 14, 15, 16, 17, 18};
constexpr std::array<const char*, 12> kBoxTexts = {
    "Line up pieces of the goal colours.",
    "Swap down the column.",
    "Now a row.",
    "Reach the goals before the moves run out.",
    "Watch out for the special pieces.",
    "Match the line pieces.",
    "Bombs clear the pieces around them.",
    "Colour bombs clear a whole colour.",
    "Boosters help you: tap one below the board.",
    "Swap the line piece along the side.",
    "And this column.",
    "And this one.",
};

}  // namespace

void registerHelpTemplates(engine::Engine& e) {
  for (int n = 1; n <= kHelpCount; ++n) {
    const std::string name = contentName(n);
    if (e.hasTemplate(name)) continue;
    e.registerTemplate(name, [n] { return makeContent(n); });
  }
}

GameObject* makeHelpPopups(GameObject* camera, float scale) {
  // The frame waits to the right of the screen and slides to its middle.
  auto* g = child(camera, "HelpManager", {60 * scale, 0, 10});
  g->transform()->setLocalScale({scale, scale, 1});
  auto* root = child(g, "HelpRoot");
  auto* manager = g->addComponent<HelpManager>();
  for (int n = 1; n <= kHelpCount; ++n) manager->HelpPrefabs.push_back(contentName(n));
  manager->CurrentHelpNo = 1;
  auto* tint = worldSprite(root, "Tint", "help_tint", {200, 200}, {0, 0, 2}, kHelpOrder - 2)->gameObject();
  tint->setActive(false);
  manager->Tint = tint;
  manager->HelpBG = worldSprite(root, "HelpBG", "help_frame", {17, 24}, {0, 0, 1}, kHelpOrder)->gameObject();
  button(root, "HelpContinue", "continue_button", {6, 2.2f}, {0, -10, -0.5f}, kHelpOrder + 4)
      ->addComponent<HelpContinue>();
  worldText(root->transform()->find("HelpContinue")->gameObject(), "Label", localText("continue", "Continue"),
            {0, 0, -0.1f}, kTextSize, kHelpOrder + 5);
  button(root, "HelpClose", "close_button", {2, 2}, {7.6f, 11, -0.5f}, kHelpOrder + 4)->addComponent<HelpClose>();
  drawOverHud(g);
  return g;
}

GameObject* makeMapHelp(GameObject* camera, float halfHeight) {
  if (!camera) return nullptr;
  auto* kinds = child(nullptr, "HelpPieces");
  kinds->addComponent<CustomAnimations>();
  setUpEffects(*kinds->getComponent<CustomAnimations>());
  addPieceKinds(child(kinds, "pieceManager"));
  // The level scene's popup is laid out for a half height of about 32.
  return makeHelpPopups(camera, halfHeight / 32);
}

void makeTutorial(GameManager& gm, GameObject* board) {
  if (TeskLevelParserXML::currentLevelVo().showhelp == 0) return;
  // The backdrop lies between the board's pieces and the pieces the steps lift.
  if (GameObject* bg = gm.transparentBg.get()) {
    bg->transform()->setLocalPosition({0, 0, -1.5f});
    if (auto* r = bg->getComponent<engine::SpriteRenderer>()) {
      r->size = {200, 200};
      r->sortingOrder = kPieceOrder;
    }
  }
  auto* root = GameObject::create("NewUserHelp");
  auto* help = root->addComponent<NewUserHelp>();
  // The steps' positions are laid out in a space over the board, one table cell to a board cell.
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const float cell = gm.size > 0 ? gm.size : 4;
  auto* space = child(board, "TutorialSpace");
  const float k = cell / 2.5f;
  space->transform()->setLocalPosition({7 * k - (static_cast<float>(vo.bwidth) - 1) * cell / 2,
                                        11.1f * k - (static_cast<float>(vo.bheight) - 1) * cell / 2, 0});
  space->transform()->setLocalScale({k, k, 1});
  ButtonsHandler::layoutSpace = space;
  auto* holder = child(space, "Holder", {42, 0, 0});
  auto* bg2 = worldSprite(board, "bg2", "transparent_bg", {200, 200}, {0, 0, -4.5f}, kPieceOrder)->gameObject();
  bg2->setActive(false);
  help->bg2 = bg2;
  auto* frame = worldSprite(space, "frame1", "tut_frame", {11, 3}, {0, 0, ButtonsHandler::kFrameZ}, kTutorialOrder - 1);
  frame->gameObject()->setActive(false);
  help->frame1 = frame->gameObject();
  auto* arrow = worldSprite(holder, "arrowdirection", "tut_arrow_2", {1.6f, 1.6f}, {0, 0, ButtonsHandler::kArrowZ},
                            kTutorialOrder + 5);
  arrow->transform()->setLocalScale({0, 0, 1});
  help->arrowdirection = arrow->gameObject();
  for (int i = 0; i < 4; ++i) help->arrowsTexture.push_back("tut_arrow_" + std::to_string(i));
  help->messageTexture.assign(27, "tut_ok");
  help->messageTexture[25] = "tut_ok_go";
  // The panels come in with their parent, which grows to 2.5; the base keeps them at their own size.
  auto* base = child(space, "MessagesBase");
  base->transform()->setLocalScale({0.4f, 0.4f, 1});
  auto* panels = child(base, "Messages");
  panels->transform()->setLocalScale({0, 0, 1});
  help->messageObject.resize(kPanelTexts.size());
  for (int k2 : kPanelsUsed)
    help->messageObject[static_cast<size_t>(k2)] =
        message(panels, "Panel" + std::to_string(k2), "tutpanel" + std::to_string(k2),
                kPanelTexts[static_cast<size_t>(k2)], 1);
  for (size_t i = 0; i < kBoxTexts.size(); ++i) {
    GameObject* box = message(holder, "Box" + std::to_string(i), "tutbox" + std::to_string(i), kBoxTexts[i], 0.4f);
    box->transform()->setLocalScale({0, 0, 1});
    help->message_Go.emplace_back(box);
  }
  // Made last: the script's steps are shown on the general OK button.
  GameObject* ok = okButton(holder, {-38, -4, -1}, 0.4f);
  ok->transform()->setLocalScale({0, 0, 1});
  help->okbtn = ok;
  for (GameObject* over : {base, holder, frame->gameObject()}) drawOverHud(over);
}

}  // namespace scenes
