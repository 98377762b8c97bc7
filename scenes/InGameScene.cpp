#include "scenes/InGameScene.h"

#include <algorithm>

#include "board/BoardLayout.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "board/VisualizedGrid.h"
#include "effects/CustomAnimations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/GameProgressBar.h"
#include "goals/GoalHintPopup.h"
#include "goals/HudGoalBoards.h"
#include "goals/MultiGameManager.h"
#include "goals/VisualManager.h"
#include "goals/WinningConditions.h"
#include "kinds/KindsTable.h"
#include "level_screens/TargetPopup.h"
#include "scenes/BoardKinds.h"
#include "scenes/InGameParts.h"
#include "shell/AudioPlayer.h"

namespace scenes {
namespace {

// The cell pitch of the board, in the board object's units.
constexpr float kCellSize = 4;
// Largest board side the level document allows: the colour list covers every cell of it.
constexpr int kMaxSide = 12;

engine::GameObject* child(engine::GameObject* parent, const std::string& name) {
  auto* g = engine::GameObject::create(name);
  g->transform()->setParent(parent->transform(), false);
  return g;
}

// The level loader lives across scenes; a scene opened directly makes it here. It wakes before the rest
// of the scene, so the document is loaded when the level road below reads it.
void ensureLevelLoader() {
  if (TeskLevelParserXML::mee || engine::GameObject::findObjectOfType<TeskLevelParserXML>(true)) return;
  engine::GameObject::create("TeskLevelParserXML")->addComponent<TeskLevelParserXML>();
  engine::Engine& e = engine::Engine::current();
  if (e.building()) {
    e.endBuild();
    e.beginBuild();
  }
}

// Sized so the whole board fits the screen with a margin.
void makeCamera() {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const bool hex = isHexagonLevel(TeskLevelParserXML::currentLevel);
  const float w = static_cast<float>(vo.bwidth) * kCellSize * (hex ? 0.865f : 1.0f);
  const float h = static_cast<float>(vo.bheight) * kCellSize + (hex ? kCellSize / 2 : 0);
  auto* g = engine::GameObject::create("Main Camera");
  g->tag = "MainCamera";
  g->transform()->setPosition({0, 0, -50});
  auto* cam = g->addComponent<engine::Camera>();
  cam->orthographicSize = std::max(h / 2, w / 2 / engine::Camera::aspect()) * 1.15f;
}

void makeNamedObjects() {
  auto* message = engine::GameObject::create("messageTxt");
  message->transform()->setPosition({0, -30, -10});
  auto* t = message->addComponent<engine::TextMesh>();
  t->anchor = engine::TextAnchor::MiddleCenter;
  t->alignment = engine::TextAlignment::Center;
  engine::GameObject::create("fh");
  engine::GameObject::create("mergePellan");
}

void makeBoardManagers(engine::GameObject* board) {
  auto* g = engine::GameObject::create("MultiGameManager");
  auto* multi = g->addComponent<MultiGameManager>();
  multi->GameManager = board;
  multi->boardTemplate = kBoardTemplate;
  multi->GmList = {board};
  multi->GmWConditionsList = {board->getComponent<WinningConditions>()};
}

engine::GameObject* sprite(engine::GameObject* parent, const std::string& name, const std::string& spriteName,
                           bool active) {
  auto* g = child(parent, name);
  g->addComponent<engine::SpriteRenderer>()->sprite = spriteName;
  g->setActive(active);
  return g;
}

void setUpManager(GameManager& gm, engine::GameObject* board) {
  gm.boardType = isHexagonLevel(TeskLevelParserXML::currentLevel) ? BoardType::Hexagon : BoardType::Square;
  gm.usingPools = false;
  gm.size = kCellSize;
  // Refill waits come back after a move or a settle at this length.
  gm.gravityDelayTimeDummy = 0.3f;
  gm.selecetedcandyobj = sprite(board, "SelectedCandy", "selected_candy", true);
  gm.transparentBg = sprite(board, "TransparentBg", "transparent_bg", false);
  auto* fox = child(board, "FoxThings");
  gm.FoxThings = fox;
  gm.Fox = sprite(fox, "Fox", "fox", true);
  gm.Fox_health = sprite(fox, "Fox_health", "fox_health", true);
  gm.FoxHealthProgress = sprite(fox, "FoxHealthProgress", "fox_health_bar", true);
  gm.Fox_txt_health = child(fox, "Fox_txt_health")->addComponent<engine::TextMesh>();
  gm._dummyTreasureList = {"treasure"};
  for (const char* name : {"TwoCandy", "FourCandy", "SingleCandy", "LetterTile"})
    gm.FindingCandies.push_back(sprite(board, name, name, false));
  child(gm.FindingCandies.back().get(), "Letter")->addComponent<engine::TextMesh>();
  if (engine::GameObject* cam = engine::GameObject::findWithTag("MainCamera")) {
    gm.GamePlayCam = cam->getComponent<engine::Camera>();
    gm.targetsCam = gm.GamePlayCam;
  }
}

void setUpLayout(BoardLayout& layout, GameManager& gm) {
  layout.gm = &gm;
  layout.randomOnStart = false;
  for (std::string_view name : kinds::panelKindNames)
    layout.randomPanelLimit.push_back({std::string(name), name == "BasicPanel" ? 0 : 3});
  // Colours the board sets without a help level: none fixed.
  layout.colorArray.assign(kMaxSide * kMaxSide, 0);
}

engine::Text* uiText(engine::GameObject* parent, const std::string& name, engine::Vector3 at) {
  auto* g = child(parent, name);
  g->addComponent<engine::UIRect>()->sizeDelta = {200, 60};
  g->transform()->setLocalPosition(at);
  return g->addComponent<engine::Text>();
}

// The moves/time counter with its label, its swinging patch and the buy-more button beside it.
void makeMovesPanel(engine::GameObject* hud, WinningConditions& goals) {
  auto* panel = child(hud, "MovesPanel");
  panel->transform()->setLocalPosition({-260, 560, 0});
  goals.MovesNTimepatch = panel;
  goals.MovesLabel = uiText(panel, "MovesLabel", {0, 30, 0});
  goals.MovesText = uiText(panel, "MovesText", {0, -20, 0});
  auto* plus = child(panel, "PlusMovesObj");
  plus->transform()->setLocalPosition({90, -20, 0});
  plus->addComponent<engine::UIRect>()->sizeDelta = {50, 50};
  goals.PlusMovesObj = plus;
  goals.MovesTime = sprite(plus, "MovesTime", "plus_moves", true);
  goals.TimerImage = "plus_time";
  plus->setActive(false);
}

// The score text and the star bar with its three star slots and the glow behind the newest star.
void makeScorePanel(engine::GameObject* hud, VisualManager& texts) {
  auto* panel = child(hud, "ScorePanel");
  panel->transform()->setLocalPosition({120, 560, 0});
  texts.ScoreText = uiText(panel, "ScoreText", {0, 40, 0});
  auto* barObject = child(panel, "ProgressBar");
  barObject->addComponent<engine::UIRect>()->sizeDelta = {300, 24};
  auto* fill = barObject->addComponent<engine::Image>();
  fill->sprite = "score_bar";
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  auto* bar = barObject->addComponent<GameProgressBar>();
  bar->ProgressBarImage = fill;
  for (size_t i = 0; i < bar->Stars.size(); ++i) {
    auto* star = child(barObject, "Star" + std::to_string(i));
    star->transform()->setLocalPosition({300 * GameManager::kStarFractions[i] - 150, 0, 0});
    star->addComponent<engine::UIRect>()->sizeDelta = {40, 40};
    star->addComponent<engine::Image>()->sprite = "star_slot";
    bar->Stars[i] = star;
  }
  bar->StarEffect = kStarEffectTemplate;
  bar->StarBG = sprite(panel, "StarBG", "star_glow", false);
  bar->starRotateOn = false;
}

void registerStarEffect() {
  engine::Engine& e = engine::Engine::current();
  if (e.hasTemplate(kStarEffectTemplate)) return;
  e.registerTemplate(kStarEffectTemplate, [] {
    auto* g = engine::GameObject::create(kStarEffectTemplate);
    g->addComponent<engine::SpriteRenderer>()->sprite = "star_full";
    return g;
  });
}

// The level's heads-up display; its counters belong to the scene's board goal checker and are handed to
// every copy of the board.
void makeHud(engine::GameObject* board) {
  auto* goals = board->getComponent<WinningConditions>();
  auto* texts = board->getComponent<VisualManager>();
  if (!goals || !texts) return;
  registerStarEffect();
  auto* hud = engine::GameObject::create("HUD");
  hud->addComponent<engine::Canvas>();
  makeMovesPanel(hud, *goals);
  makeScorePanel(hud, *texts);
}

// The goal hint: a panel that swings in from the left over a dark layer, in front of the board.
void makeGoalHint() {
  auto* root = engine::GameObject::create("GoalHint");
  root->transform()->setPosition({0, 0, -20});
  auto* popup = root->addComponent<GoalHintPopup>();
  auto* tint = sprite(root, "TargetTint", "dark_tint", false);
  tint->transform()->setLocalScale({400, 400, 1});
  tint->getComponent<engine::SpriteRenderer>()->color = {1, 1, 1, 0};
  auto* parent = child(root, "TargetHintParent");
  parent->transform()->setLocalPosition({-25, 0, -1});
  sprite(parent, "Panel", "goal_popup", true)->transform()->setLocalScale({22, 12, 1});
  auto* holder = child(parent, "HintTargetHolder");
  holder->transform()->setLocalPosition({0, 0, -1});
  auto* sentence = child(parent, "CollectAllText");
  sentence->transform()->setLocalPosition({0, 3.5f, -2});
  auto* t = sentence->addComponent<engine::TextMesh>();
  t->text = "Goals";
  t->anchor = engine::TextAnchor::MiddleCenter;
  t->alignment = engine::TextAlignment::Center;
  parent->setActive(false);
  popup->TargetHintParent = parent;
  popup->HintTargetHolder = holder;
  popup->TargetTint = tint;
  popup->CollectAllText = t;
}

// The goal slots above the board: every slot the arrays can hold, hidden until the level's goals use them.
void makeGoalBoards() {
  const float top = static_cast<float>(TeskLevelParserXML::currentLevelVo().bheight) * kCellSize / 2;
  auto* root = engine::GameObject::create("CollectGamePael");
  root->transform()->setPosition({0, top + 3.5f, -5});
  root->transform()->setLocalScale({0.3f, 0.3f, 1});
  auto* boards = root->addComponent<HudGoalBoards>();
  boards->placeholderPanel = child(root, "placeholderPanel");
  for (size_t i = 0; i < HudGoalBoards::kMaxSlots; ++i) {
    auto* board = child(root, "CollectObjBoard" + std::to_string(i));
    auto* strip = sprite(board, "BackStrip", "goal_strip", true);
    strip->transform()->setLocalScale({1, 1, 1});
    child(strip, "IconHolder");
    auto* holder = sprite(board, "TextHolder", "goal_counter", true);
    holder->transform()->setLocalPosition({0, -1, -0.2f});
    board->setActive(false);
    boards->CollectObjBoards[i] = board;
    boards->collectBoardBackStrips[i] = strip;
    boards->TextHolders[i] = holder;
  }
}

// The box that slides in while the board is reshuffled; it starts out of view on the left.
void makeShuffleBox(engine::GameObject* board) {
  auto* goals = board->getComponent<WinningConditions>();
  if (!goals) return;
  auto* holder = engine::GameObject::create("ShuffleBoxHolder");
  holder->transform()->setPosition({-18.1f, -2.2f, -8});
  auto* box = sprite(holder, "shuffleBoxImg", "shuffle_box", true);
  box->transform()->setLocalPosition({-10, 2.2f, 0});
  box->transform()->setLocalScale({4, 4, 1});
  auto* top = sprite(box, "shuffleBoxTopImg", "shuffle_box_top", true);
  top->transform()->setLocalPosition({-0.3f, 0.77f, -0.1f});
  box->setActive(false);
  goals->shuffleBoxImg = box;
  goals->shuffleBoxTopImg = top;
  goals->shuffleBoxFullImg = "shuffle_box_full";
}

}  // namespace

bool isHexagonLevel(int level) {
  return std::find(kHexagonLevels.begin(), kHexagonLevels.end(), level) != kHexagonLevels.end();
}

engine::GameObject* buildBoardObject() {
  auto* board = engine::GameObject::create(BrixUtils::gmPanelName);
  auto* gm = board->addComponent<GameManager>();
  auto* layout = board->addComponent<BoardLayout>();
  // Levels with a moves limit end when the moves run out; timed levels ignore it.
  board->addComponent<WinningConditions>()->isMaxMovesGame = true;
  auto* vm = board->addComponent<VisualManager>();
  vm->scoreHUD = "ScoreHUD";
  vm->defaultSquareBackPanel = "cell_bg";
  vm->defaultSquareBackPanel2 = "cell_bg2";
  vm->defaultHexBackPanel = "cell_hex";
  board->addComponent<AudioPlayer>();
  board->addComponent<CustomAnimations>();
  board->addComponent<VisualizedGrid>()->gm = gm;
  auto* pieces = child(board, "pieceManager");
  auto* panels = child(board, "panelManager");
  addPieceKinds(pieces);
  addPanelKinds(panels);
  gm->pieceManager = pieces;
  gm->panelManager = panels;
  setUpManager(*gm, board);
  setUpLayout(*layout, *gm);
  return board;
}

void buildInGameScene() {
  ensureLevelLoader();
  TargetPopup::Resettarget();
  TargetPopup::PregameValues = TeskLevelParserXML::getMyBoardColumnsData(TeskLevelParserXML::currentLevel);
  makeCamera();
  makeNamedObjects();
  engine::GameObject* board = engine::instantiate(kBoardTemplate);
  if (!board) return;
  makeHud(board);
  makeGoalBoards();
  makeGoalHint();
  makeShuffleBox(board);
  makeEndOfLevelObjects(board);
  makeOutOfMovesObjects(board);
  makeLoadingCover(board);
  makeBoardManagers(board);
}

}  // namespace scenes
