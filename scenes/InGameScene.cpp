#include "scenes/InGameScene.h"
#include "scenes/OlderSounds.h"

#include <algorithm>
#include <array>

#include "board/BoardLayout.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "board/VisualizedGrid.h"
#include "economy/DiscountStore.h"
#include "economy/inlevel/BoosterStrip.h"
#include "effects/CustomAnimations.h"
#include "engine/audio/AudioSource.h"
#include "scenes/EffectTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipRect.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/GameProgressBar.h"
#include "goals/MultiGameManager.h"
#include "goals/VisualManager.h"
#include "goals/WinningConditions.h"
#include "goals/targetAnim.h"
#include "goals/targetCharAnim.h"
#include "kinds/KindsTable.h"
#include "level_screens/TargetPopup.h"
#include "scenes/BoardKinds.h"
#include "scenes/BoosterViews.h"
#include "scenes/Characters.h"
#include "scenes/HelpViews.h"
#include "scenes/InGameParts.h"
#include "scenes/RewardPopups.h"
#include "scenes/SceneObjects.h"
#include "shell/SubscribePopup.h"
#include "shell/services/AudioPlayer.h"
#include "shell/services/FXToggle.h"
#include "shell/services/LateParts.h"
#include "shell/services/UIResolutionSet.h"
#include "shell/services/languageSetup.h"

namespace scenes {
namespace {

// The cell pitch of the board, in the board object's units.
constexpr float kCellSize = 4;
// One falling step, and the pause between two looks for matches, in seconds.
constexpr float kDropStep = 0.12f;
constexpr float kMatchLook = 0.1f;
// Leftover moves one end-of-level special uses up.
constexpr int kMovesPerBonusSpecial = 2;
// Largest board side the level document allows: the colour list covers every cell of it.
constexpr int kMaxSide = 12;
// The world HUD's units: the screen is 2 x kHudHalfHeight high. The board has the room between the goal
// slots and the booster strip, kBoardRoomHeight high around kBoardRoomMiddle.
constexpr float kHudHalfHeight = 32;
constexpr float kBoardRoomHeight = 35.5f;
constexpr float kBoardRoomMiddle = -7.5f;
// The goal panel at rest (local y 18.1 in its holder) puts the goal boards just under the top panels.
constexpr float kGoalPanelHolderY = 6.4f;
constexpr float kMinHudScale = 0.7f;
constexpr float kBoostersY = -28.6f;
constexpr int kHudTextOrder = 8;
// How far the goal popup's swing reaches, over its own HUD units (see makeGoalHint).
constexpr float kGoalHintSpread = 1.6f;
// The backgrounds draw from this order up, behind the board's floor: the play area's picture, the further
// boards' layers, their blurred covers and the dark backdrop behind the board in play.
constexpr int kBackgroundOrder = -10;
// A further board's layer in HUD units: at the scale of 3 it turns up to, it covers the screen from the
// height it comes to rest at.
constexpr engine::Vector2 kBackgroundLayerSize{16, 40};
// Icons of the power-up goal kinds, by the level document's letters a to l.
const std::array<std::string, 12> kPowerupIcons = {"hpiece_1", "vpiece_1", "bomb_1",      "colorbomb",
                                                   "sixpiece", "rainbow_1", "timerbomb_1", "gift",
                                                   "surprise", "specialchar", "treasure",  "blocker"};
const std::array<std::string, 5> kBoosterIcons = {"booster_lollipop", "hpiece_2", "bomb_0", "colorbomb", "booster_swap"};
// The boosters those slots show, in their unlock order (the store's booster numbers).
constexpr std::array<int, 5> kBoosterIndex = {0, 4, 6, 1, 5};

// The board's height in its own units: a hexagonal board's columns alternate by half a cell.
float boardHeight() {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const bool hex = isHexagonLevel(TeskLevelParserXML::currentLevel);
  return static_cast<float>(vo.bheight) * kCellSize + (hex ? kCellSize / 2 : 0);
}

// "Level N" in the player's language.
std::string levelTitle() { return localText("lvl", "Level") + " " + std::to_string(TeskLevelParserXML::currentLevel); }

// The HUD is laid out in units of its own, kHudHalfHeight to the top of the screen; the camera's size is
// chosen so the board fits the room the HUD leaves it, and the HUD is scaled to the camera. Returns that scale.
float makeCamera() {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const bool hex = isHexagonLevel(TeskLevelParserXML::currentLevel);
  const float w = static_cast<float>(vo.bwidth) * kCellSize * (hex ? 0.865f : 1.0f);
  const float h = boardHeight();
  const float roomWidth = 2 * kHudHalfHeight * engine::Camera::aspect() - 2;
  // Small boards keep cells of a six-wide board's size.
  const float scale = std::max({h * 1.03f / kBoardRoomHeight, w * 1.03f / roomWidth, kMinHudScale});
  auto* g = engine::GameObject::create("Main Camera");
  g->tag = "MainCamera";
  // The board stands at the origin, the middle of its room.
  g->transform()->setPosition({0, -kBoardRoomMiddle * scale, -50});
  auto* cam = g->addComponent<engine::Camera>();
  cam->orthographicSize = kHudHalfHeight * scale;
  return scale;
}

// The world HUD's root: at the camera's middle, in HUD units.
engine::GameObject* makeHudSpace(float scale) {
  auto* space = engine::GameObject::create("HudSpace");
  space->transform()->setPosition({0, -kBoardRoomMiddle * scale, 0});
  space->transform()->setLocalScale({scale, scale, 1});
  return space;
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

// A background layer of the boards behind the board and its HUD: a picture with its blurred cover.
engine::GameObject* backgroundLayer(engine::GameObject* space, const std::string& name, const std::string& picture,
                                    int order) {
  auto* g = child(space, name);
  g->transform()->setLocalPosition({0, 0, 40});
  auto* look = g->addComponent<engine::SpriteRenderer>();
  look->sprite = picture;
  look->size = kBackgroundLayerSize;
  look->sortingOrder = order;
  return g;
}

engine::GameObject* blurCover(engine::GameObject* layer, int order) {
  auto* g = child(layer, "blur");
  auto* look = g->addComponent<engine::SpriteRenderer>();
  look->sprite = "bg_blur";
  look->size = layer->getComponent<engine::SpriteRenderer>()->size;
  look->sortingOrder = order;
  look->color.a = 0;
  return g;
}

// The boards' backgrounds: the play area's picture is the first board's layer; the second and third wait
// edge-on (turned 90 degrees about x) and shrunk to nothing until a hand-over grows and turns them up in
// front. Each has a blurred cover, and a dark backdrop stands behind the board in play.
void makeBoardBackgrounds(MultiGameManager& multi, engine::GameObject* board, engine::GameObject* space) {
  auto* goals = board->getComponent<WinningConditions>();
  engine::GameObject* first = goals ? goals->BGPlayArea.get() : nullptr;
  if (!first || !space) return;
  const auto picture = [&](size_t i) { return i < goals->BGSprites.size() ? goals->BGSprites[i] : std::string(); };
  multi.bg1 = first;
  multi.blurBG1 = blurCover(first, kBackgroundOrder + 1);
  engine::GameObject* layers[] = {nullptr, nullptr};
  for (size_t i = 0; i < 2; ++i) {
    const int order = kBackgroundOrder + 2 * static_cast<int>(i + 1);
    layers[i] = backgroundLayer(space, "bg" + std::to_string(i + 2), picture(i + 1), order);
    layers[i]->transform()->setLocalEulerAngles({90, 0, 0});
    layers[i]->transform()->setLocalScale({0, 0, 1});
  }
  multi.bg2 = layers[0];
  multi.bg3 = layers[1];
  multi.blurBG2 = blurCover(layers[0], kBackgroundOrder + 3);
  multi.blurBG3 = blurCover(layers[1], kBackgroundOrder + 5);
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  // Not on the board: it stays while the boards slide and shows behind the next one.
  auto* patch = child(nullptr, "backBlackpatch", board->transform()->position() + engine::Vector3{0, 0, 2});
  auto* dark = patch->addComponent<engine::SpriteRenderer>();
  dark->sprite = "white";
  dark->color = {0, 0, 0, 0};
  dark->size = {static_cast<float>(vo.bwidth) * kCellSize + 1, boardHeight() + 1};
  dark->sortingOrder = kBackgroundOrder + 7;
  multi.backBlackpatch = patch;
}

// The board shows its cells and pieces only within its frame (the backdrop's rectangle), so those that fall
// in from above stay out of sight until they enter it. What the scene hangs on the board over it stands
// free: the fox over its corner, the treasure's arrows, and the tutorial's backdrop, boxes and buttons.
constexpr std::array<const char*, 4> kOverBoard = {"FoxThings", "TreasureArrowHolder", "TransparentBg", "TutorialSpace"};

void clipToFrame(engine::GameObject* board) {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const engine::Vector3 s = board->transform()->lossyScale();
  if (s.x == 0 || s.y == 0) return;
  auto* clip = board->addComponent<engine::ClipRect>();
  clip->size = {(static_cast<float>(vo.bwidth) * kCellSize + 1) / s.x, (boardHeight() + 1) / s.y};
  for (const char* name : kOverBoard)
    if (engine::Transform* free = board->transform()->find(name))
      free->gameObject()->addComponent<engine::ClipRect>()->setEnabled(false);
}

void makeBoardManagers(engine::GameObject* board, engine::GameObject* space) {
  auto* g = engine::GameObject::create("MultiGameManager");
  auto* multi = g->addComponent<MultiGameManager>();
  multi->GameManager = board;
  multi->boardTemplate = kBoardTemplate;
  // A board made in play clips to its own frame, as the first one does.
  multi->boardMade = clipToFrame;
  multi->GmList = {board};
  multi->GmWConditionsList = {board->getComponent<WinningConditions>()};
  makeBoardBackgrounds(*multi, board, space);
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
  // Brisk falls and a quick look for matches where a piece lands: a chain of cascades, a colour bomb's
  // wave and the end-of-level bonus then come to rest in seconds, not tens of seconds.
  gm.gravityDropSpeed = kDropStep;
  gm.matchCheckSpeed = kMatchLook;
  gm.selecetedcandyobj = sprite(board, "SelectedCandy", "selected_candy", true);
  gm.transparentBg = sprite(board, "TransparentBg", "transparent_bg", false);
  // The rescued fox and its health bar stand over the board's top left corner.
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  auto* fox = child(board, "FoxThings");
  fox->transform()->setLocalPosition(
      {-static_cast<float>(vo.bwidth) * kCellSize / 2 + 2, static_cast<float>(vo.bheight) * kCellSize / 2 + 3, -5});
  gm.FoxThings = fox;
  const auto foxPart = [fox](const std::string& name, const std::string& look, engine::Vector3 at,
                             engine::Vector2 size, int order) {
    engine::GameObject* g = sprite(fox, name, look, true);
    g->transform()->setLocalPosition(at);
    auto* r = g->getComponent<engine::SpriteRenderer>();
    r->size = size;
    r->sortingOrder = order;
    return g;
  };
  gm.Fox = foxPart("Fox", "fox", {0, 0, 0}, {3, 3}, 30);
  gm.Fox_health = foxPart("Fox_health", "fox_health", {5.5f, 0, 0}, {6, 1}, 30);
  gm.FoxHealthProgress = foxPart("FoxHealthProgress", "fox_health_bar", {5.5f, 0, -0.1f}, {6, 1}, 31);
  auto* health = child(fox, "Fox_txt_health");
  health->transform()->setLocalPosition({5.5f, 1.3f, -0.2f});
  auto* healthText = health->addComponent<engine::TextMesh>();
  healthText->anchor = engine::TextAnchor::MiddleCenter;
  healthText->alignment = engine::TextAlignment::Center;
  healthText->sortingOrder = 32;
  healthText->text = "100%";
  gm.Fox_txt_health = healthText;
  gm._dummyTreasureList = {"treasure"};
  // Hidden candies and letters draw over the floor and under the panels that cover them.
  for (const char* name : {"TwoCandy", "FourCandy", "SingleCandy", "LetterTile"}) {
    gm.FindingCandies.push_back(sprite(board, name, name, false));
    gm.FindingCandies.back()->getComponent<engine::SpriteRenderer>()->sortingOrder = 2;
  }
  auto* letter = child(gm.FindingCandies.back().get(), "Letter")->addComponent<engine::TextMesh>();
  letter->anchor = engine::TextAnchor::MiddleCenter;
  letter->alignment = engine::TextAlignment::Center;
  letter->sortingOrder = 3;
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

engine::Text* uiText(engine::GameObject* parent, const std::string& name, engine::Vector3 at, int fontSize) {
  auto* g = child(parent, name);
  g->addComponent<engine::UIRect>()->sizeDelta = {220, 60};
  g->transform()->setLocalPosition(at);
  auto* t = g->addComponent<engine::Text>();
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  return t;
}

// A HUD panel stands at its place inside a holder, so its slide-in from y 150 starts above the screen.
engine::GameObject* hudPanel(engine::GameObject* hud, const std::string& name, engine::Vector3 place) {
  auto* holder = child(hud, name + "Holder");
  holder->transform()->setLocalPosition(place);
  return child(holder, name);
}

// The moves/time counter with its label, its swinging patch and the buy-more button beside it.
void makeMovesPanel(engine::GameObject* hud, WinningConditions& goals) {
  auto* panel = hudPanel(hud, "MovesPanel", {-235, 555, 0});
  goals.MovesPanel = panel;
  goals.MovesNTimepatch = panel;
  uiImage(panel, "MovesBack", "panel", {210, 140});
  goals.MovesLabel = uiText(panel, "MovesLabel", {0, 38, 0}, 30);
  goals.MovesText = uiText(panel, "MovesText", {0, -22, 0}, 52);
  auto* plus = child(panel, "PlusMovesObj");
  plus->transform()->setLocalPosition({88, -40, 0});
  plus->addComponent<engine::UIRect>()->sizeDelta = {50, 50};
  goals.PlusMovesObj = plus;
  goals.MovesTime = sprite(plus, "MovesTime", "plus_moves", true);
  goals.TimerImage = "plus_time";
  plus->setActive(false);
}

// The score text and the star bar with its three star slots and the glow behind the newest star.
void makeScorePanel(engine::GameObject* hud, WinningConditions& goals, VisualManager& texts) {
  auto* panel = hudPanel(hud, "ScorePanel", {125, 555, 0});
  goals.ScorePanel = panel;
  uiImage(panel, "ScoreBack", "panel", {400, 140});
  texts.ScoreText = uiText(panel, "ScoreText", {0, 32, 0}, 40);
  auto* barObject = child(panel, "ProgressBar");
  barObject->transform()->setLocalPosition({0, -30, 0});
  uiImage(barObject, "ProgressBack", "score_bar_bg", {320, 28});
  barObject->addComponent<engine::UIRect>()->sizeDelta = {320, 28};
  auto* fill = barObject->addComponent<engine::Image>();
  fill->sprite = "score_bar";
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  auto* bar = barObject->addComponent<GameProgressBar>();
  bar->ProgressBarImage = fill;
  for (size_t i = 0; i < bar->Stars.size(); ++i) {
    auto* star = child(barObject, "Star" + std::to_string(i));
    star->transform()->setLocalPosition({320 * GameManager::kStarFractions[i] - 160, 0, 0});
    star->addComponent<engine::UIRect>()->sizeDelta = {44, 44};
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

// A world sprite of the HUD: drawn on the HUD's layer, at a size of its own in HUD units.
engine::GameObject* hudSprite(engine::GameObject* parent, const std::string& name, const std::string& spriteName,
                              engine::Vector2 size, int order, engine::Vector3 at = {}) {
  auto* g = child(parent, name);
  g->transform()->setLocalPosition(at);
  auto* r = g->addComponent<engine::SpriteRenderer>();
  r->sprite = spriteName;
  r->size = size;
  r->sortingLayerName = WinningConditions::kHudSortingLayer;
  r->sortingOrder = order;
  return g;
}

// A hidden text the HUD copies.
engine::TextMesh* textTemplate(engine::GameObject* parent, const std::string& name, float size, int order,
                               engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
  auto* g = child(parent, name);
  auto* t = g->addComponent<engine::TextMesh>();
  t->anchor = anchor;
  t->alignment = engine::TextAlignment::Center;
  t->characterSize = size;
  t->sortingLayerName = WinningConditions::kHudSortingLayer;
  t->sortingOrder = order;
  g->setActive(false);
  return t;
}

// The names of the goal characters of the colours and of the icons of the power-up kinds.
struct GoalTemplateNames {
  std::vector<std::string> characters, powerups;
};
const GoalTemplateNames& goalTemplateNames() {
  static const GoalTemplateNames names = [] {
    GoalTemplateNames n;
    for (int k = 0; k < 6; ++k) n.characters.push_back("TargetChar" + std::to_string(k));
    for (size_t j = 0; j < kPowerupIcons.size(); ++j) n.powerups.push_back("PowerupTarget" + std::to_string(j));
    return n;
  }();
  return names;
}

// Goal slot `i` under the goal panel: hidden until the level's goals use it, made when they first ask
// for it (a level uses one to five of them).
GoalSlot makeGoalSlot(engine::GameObject* panel, size_t i) {
  auto* board = child(panel, "CollectObjBoard" + std::to_string(i));
  // Hidden before its parts go on, so hiding it does not walk them.
  board->setActive(false);
  // A level with more than five slots has no layout: its boards stand in rows of six.
  board->transform()->setLocalPosition({-15 + 6 * static_cast<float>(i % 6), -4 - 6.5f * static_cast<float>(i / 6), 1.7f});
  board->addComponent<targetAnim>();
  // Icons stand in the strip's upper half, the counter on its lower half.
  auto* strip = hudSprite(board, "BackStrip", "hud_goal_strip", {4, 5.2f}, 1, {0, 0.1f, 0.2f});
  hudSprite(strip, "IconHolder", "", {4, 5.2f}, 2);
  auto* counter = hudSprite(board, "TextHolder", "hud_counter", {3, 1.5f}, 3, {0, -1.4f, -0.2f});
  return {board, strip, counter};
}

// The goal panel above the board; it waits above the screen (local y 35) and slides down to 18.1 when
// play begins.
void makeGoalBoards(engine::GameObject* space, WinningConditions& goals) {
  auto* holder = child(space, "GoalPanelHolder");
  holder->transform()->setLocalPosition({0, kGoalPanelHolderY, -5});
  auto* panel = child(holder, "CollectGamePael");
  panel->transform()->setLocalPosition({0, 35, 0});
  goals.CollectGamePael = panel;
  goals.placeholderPanel = child(panel, "placeholderPanel");
  goals.textHolder = textTemplate(panel, "textHolder", 1, kHudTextOrder);
  goals.textHolder3 = textTemplate(panel, "textHolder3", 0.9f, kHudTextOrder);
  goals.targetScoreStrip = "hud_score_strip";
  goals.wordObjBoard = child(panel, "wordObjBoard");
  goals.wordObjBoard->transform()->setLocalPosition({0, -6, -1});
  goals.wordObjBoard->transform()->setLocalScale({10, 10, 1});
  goals.wordObjBoard->setActive(false);
  // The slots stand between the word row and the counters below.
  goals.setGoalSlotMaker([panel = engine::Ref<engine::GameObject>(panel),
                          row = engine::Ref<engine::GameObject>(goals.wordObjBoard)](size_t i) -> GoalSlot {
    engine::GameObject* p = panel.get();
    if (!p) return {};
    GoalSlot slot = makeGoalSlot(p, i);
    if (engine::GameObject* r = row.get(); r && r->transform()->parent() == p->transform())
      slot.board->transform()->setSiblingIndex(r->transform()->getSiblingIndex() + 1);
    return slot;
  });
  // The scene's own counters of the merge and treasure goals.
  for (auto* text : {&goals.MergeText, &goals.treasureText}) {
    engine::TextMesh* t = textTemplate(panel, text == &goals.MergeText ? "MergeText" : "treasureText", 0.9f, kHudTextOrder);
    *text = t;
  }
  goals.PowerupMergePlaceHolder = child(panel, "PowerupMergePlaceHolder");
}

// The booster strip along the bottom, the in-level character beside the goals and the rescue character.
void makeHudCharacters(engine::GameObject* space, WinningConditions& goals) {
  auto* boostersAt = child(space, "AllBoostersHolder");
  boostersAt->transform()->setLocalPosition({0, kBoostersY, -5});
  auto* boosters = hudSprite(boostersAt, "AllBoosters", "booster_strip", {32, 4.6f}, 1);
  auto* strip = boosters->addComponent<BoosterStrip>();
  addBoosterPacks(boosters);
  addLollipopHammer(space);
  for (size_t i = 0; i < kBoosterIcons.size(); ++i) {
    const float x = (static_cast<float>(i) - 2) * 6.2f;
    auto* slot = hudSprite(boosters, "Booster" + std::to_string(i), "booster_slot", {3.8f, 3.8f}, 2, {x, 0, -0.1f});
    // The hint swings the slot, two levels above its icon.
    auto* holder = child(slot, "IconHolder");
    strip->icons[static_cast<size_t>(kBoosterIndex[i])] =
        hudSprite(holder, "Icon", kBoosterIcons[i], {2.6f, 2.6f}, 3, {0, 0, -0.1f});
    addBoosterButton(slot, *strip, kBoosterIndex[i]);
  }
  // A pack purchase's confirm box over the strip, hidden until a purchase asks for it; its answers go through
  // the click dispatcher by name.
  auto* confirm = hudSprite(boosters, "buyConformBox", "panel", {16, 6}, 6, {0, 7, -0.5f});
  namedButton(confirm, "Boo_Conf_Yes", "continue_button", {5, 2}, {-3.5f, -1.2f, -0.1f}, 7, localText("yes", "Yes"));
  namedButton(confirm, "Boo_Conf_No", "button", {5, 2}, {3.5f, -1.2f, -0.1f}, 7, localText("no", "No"));
  confirm->setActive(false);
  strip->buyConformBox = confirm;
  goals.AllBoosters = boosters;
  auto* charAt = child(space, "InGameCharHolder");
  charAt->transform()->setLocalPosition({14.5f, 20, -5});
  goals.InGameChar = hudSprite(charAt, "InGameChar", "ingame_char", {4.5f, 4.5f}, 2);
  goals.FeedingCharacter = hudSprite(charAt, "FeedingCharacter", "ingame_char", {4.5f, 4.5f}, 2);
  goals.FeedingCharacter->setActive(false);
}

// The effects and music switches right of the pause button: each state has its own button, and the one
// for the current state shows (with no playlist of the level's own, the music pair stays hidden). Made
// after the board object, whose player the toggle switches.
void makeSoundButtons(engine::GameObject* space, engine::GameObject* board) {
  auto* buttons = child(space, "Sound Buttons");
  buttons->transform()->setLocalPosition({-6, 21.5f, -5});
  auto* toggle = buttons->addComponent<FXToggle>();
  // Handed over here rather than looked up by name over the whole scene as the toggle wakes.
  toggle->ap = board->getComponent<AudioPlayer>();
  engine::Ref<engine::GameObject>* slots[] = {&toggle->FxOn, &toggle->FxOff, &toggle->MusicOn, &toggle->MusicOff};
  const std::pair<const char*, soundButtonType> kinds[] = {{"FX Button on", soundButtonType::FX_ON},
                                                          {"FX Button off", soundButtonType::FX_OFF},
                                                          {"Music Button on", soundButtonType::MUSIC_ON},
                                                          {"Music Button off", soundButtonType::MUSIC_OFF}};
  for (const auto& [name, kind] : kinds) {
    const bool music = kind == soundButtonType::MUSIC_ON || kind == soundButtonType::MUSIC_OFF;
    const bool on = kind == soundButtonType::FX_ON || kind == soundButtonType::MUSIC_ON;
    const std::string look = std::string(music ? "music_button_" : "fx_button_") + (on ? "on" : "off");
    auto* button = hudSprite(buttons, name, look, {3, 3}, 4, {music ? 3.6f : 0.0f, 0, 0});
    button->addComponent<engine::BoxCollider2D>()->size = {3, 3};
    auto* tracker = button->addComponent<FXTracker>();
    tracker->IamA = kind;
    tracker->myMaster = toggle;
    *slots[static_cast<int>(kind)] = button;
  }
}

// The level's heads-up display; its objects belong to the scene's board goal checker and are handed to every
// copy of the board.
void makeHud(engine::GameObject* board, engine::GameObject* space) {
  auto* goals = board->getComponent<WinningConditions>();
  auto* texts = board->getComponent<VisualManager>();
  if (!goals || !texts) return;
  registerStarEffect();
  // The goals' lists of the templates registered with the scenes.
  goals->targetObjList = goalTemplateNames().characters;
  goals->PowerupTargetsPrefabs = goalTemplateNames().powerups;
  auto* hud = engine::GameObject::create("HUD");
  hud->addComponent<engine::Canvas>();
  makeMovesPanel(hud, *goals);
  makeScorePanel(hud, *goals, *texts);
  makeGoalBoards(space, *goals);
  makeHudCharacters(space, *goals);
  // The play area's background, behind the board's floor.
  auto* bg = child(space, "BGPlayArea");
  bg->transform()->setLocalPosition({0, 0, 40});
  auto* look = bg->addComponent<engine::SpriteRenderer>();
  look->size = {2 * kHudHalfHeight, 2.2f * kHudHalfHeight};
  look->sortingOrder = kBackgroundOrder;
  goals->BGPlayArea = bg;
  goals->BGSprites = {"bg_play_0", "bg_play_1", "bg_play_2"};
}

// The goal hint: a panel that swings in from the left over a dark layer, in front of the board and the HUD.
void makeGoalHint(engine::GameObject* space, WinningConditions& goals) {
  auto* root = child(space, "GoalHint");
  root->transform()->setLocalPosition({0, 2, -20});
  // The popup swings between local x -25 and 25 of this object: scaled so both lie wholly off the screen
  // (the panel is 24 wide, the screen 36), with the popup itself scaled back to HUD units.
  root->transform()->setLocalScale({kGoalHintSpread, kGoalHintSpread, 1});
  auto* tint = hudSprite(root, "TargetTint", "dark_tint", {2 * kHudHalfHeight, 4 * kHudHalfHeight}, 20, {0, 0, 1});
  tint->getComponent<engine::SpriteRenderer>()->color = {1, 1, 1, 0};
  tint->setActive(false);
  auto* parent = child(root, "TargetHintParent");
  parent->transform()->setLocalPosition({-25, 0, -1});
  parent->transform()->setLocalScale({1 / kGoalHintSpread, 1 / kGoalHintSpread, 1});
  hudSprite(parent, "Panel", "goal_popup", {24, 16}, 21, {0, 0.3f, 0});
  auto* holder = child(parent, "HintTargetHolder");
  holder->transform()->setLocalPosition({0, 0, -1});
  goals.textHolder2 = textTemplate(holder, "textHolder2", 1.1f, WinningConditions::kHintIconOrder + 2);
  // Its own text heads the popup on levels with a score target.
  engine::TextMesh* sentence = textTemplate(parent, "CollectAllText", 1.05f, WinningConditions::kHintIconOrder + 2,
                                            engine::TextAnchor::LowerCenter);
  sentence->text = levelTitle();
  sentence->transform()->setLocalPosition({0, 4.9f, -2});
  parent->setActive(false);
  goals.TargetHintParent = parent;
  goals.HintTargetHolder = holder;
  goals.TargetTint = tint;
  goals.CollectAllText = sentence;
}

// The box that slides in over the board's middle while the board is reshuffled; it starts out of view on the left.
void makeShuffleBox(engine::GameObject* space, WinningConditions& goals) {
  auto* holder = child(space, "ShuffleBoxHolder");
  holder->transform()->setLocalPosition({-18.1f, kBoardRoomMiddle - 2.2f, -8});
  auto* box = hudSprite(holder, "shuffleBoxImg", "shuffle_box", {}, 30, {-10, 2.2f, 0});
  box->transform()->setLocalScale({7, 7, 1});
  auto* top = hudSprite(box, "shuffleBoxTopImg", "shuffle_box_top", {1, 0.35f}, 31, {-0.3f, 0.77f, -0.1f});
  box->setActive(false);
  goals.shuffleBoxImg = box;
  goals.shuffleBoxTopImg = top;
  goals.shuffleBoxFullImg = "shuffle_box_full";
}

}  // namespace

// It wakes before the rest of the scene, so the document is loaded when the level road reads it.
void ensureLevelLoader() {
  if (TeskLevelParserXML::mee || engine::GameObject::findObjectOfType<TeskLevelParserXML>(true)) return;
  engine::GameObject::create("TeskLevelParserXML")->addComponent<TeskLevelParserXML>();
  engine::Engine& e = engine::Engine::current();
  if (e.building()) {
    e.endBuild();
    e.beginBuild();
  }
}

bool isHexagonLevel(int level) {
  return std::find(kHexagonLevels.begin(), kHexagonLevels.end(), level) != kHexagonLevels.end();
}

engine::GameObject* buildBoardObject() {
  auto* board = engine::GameObject::create(BrixUtils::gmPanelName);
  auto* gm = board->addComponent<GameManager>();
  auto* layout = board->addComponent<BoardLayout>();
  // Levels with a moves limit end when the moves run out; timed levels ignore it.
  auto* goals = board->addComponent<WinningConditions>();
  goals->isMaxMovesGame = true;
  // Two leftover moves make one special at a win: the bonus still sets the board off, in half the time.
  goals->movesPerSpecial = kMovesPerBonusSpecial;
  goals->TreassurePickUp = "treasure_arrow";
  goals->TreasureArrowHolder = child(board, "TreasureArrowHolder");
  auto* vm = board->addComponent<VisualManager>();
  vm->scoreHUD = "ScoreHUD";
  vm->defaultSquareBackPanel = "cell_bg";
  vm->defaultSquareBackPanel2 = "cell_bg2";
  vm->defaultHexBackPanel = "cell_hex";
  // The older player's effects source; the level has no playlist of its own (its music is the sound
  // service's), so the player keeps the music quiet and the music buttons hidden.
  auto* effects = board->addComponent<engine::AudioSource>();
  effects->playOnAwake = false;
  board->addComponent<AudioPlayer>()->player = effects;
  setUpEffects(*board->addComponent<CustomAnimations>());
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
  // The texts of the HUD and the popups are looked up as they are built; a scene opened directly makes
  // the persistent language service here.
  languageSetup::ensure();
  // The star bar, the pets, the mascot and the older result pages play through the older player; the
  // level's music is the sound service's.
  addOlderSoundPlayer("GameBG", false);
  TargetPopup::Resettarget();
  TargetPopup::PregameValues = TeskLevelParserXML::getMyBoardColumnsData(TeskLevelParserXML::currentLevel);
  // Without a level document there is no board to build: back to the map rather than an empty level.
  if (!TargetPopup::PregameValues) {
    engine::log::warning("level " + std::to_string(TeskLevelParserXML::currentLevel) +
                         ": no level document is loaded; back to the map");
    engine::SceneManager::loadScene("LevelSelection");
    return;
  }
  engine::SortingLayers::add(WinningConditions::kHudSortingLayer, 10);
  const float hudScale = makeCamera();
  engine::GameObject::create("UIResolutionSet")->addComponent<UIResolutionSet>();
  makeNamedObjects();
  engine::GameObject* board = engine::instantiate(kBoardTemplate);
  if (!board) return;
  auto* goals = board->getComponent<WinningConditions>();
  engine::GameObject* space = makeHudSpace(hudScale);
  makeHud(board, space);
  makeSoundButtons(space, board);
  if (goals) {
    makeGoalHint(space, *goals);
    makeShuffleBox(space, *goals);
    if (auto* gm = board->getComponent<GameManager>()) makeLevelCharacters(space, *gm, *goals);
  }
  makeEndOfLevelObjects(board);
  makeOutOfMovesObjects(board, space);
  makePauseObjects();
  makeBoosterPopups(space, 22);
  // Over the result pages and the pause popup, under the loading cover. Neither shows at the start: each is
  // made the first time it is asked for.
  lateParts::leave<DiscountStore>(space, [](engine::GameObject*) { addFailureDiscount(55); });
  lateParts::leave<SubscribePopup>(space, [](engine::GameObject*) { addSubscribePopup(56); });
  makeLoadingCover(board);
  makeBoardManagers(board, space);
  makeLevelEffects(board);
  if (goals && goals->InGameChar) makeLevelGirl(goals->InGameChar.get(), *goals);
  // The level's help: its step script over the board and its popups over the HUD.
  if (auto* gm = board->getComponent<GameManager>()) makeTutorial(*gm, board);
  clipToFrame(board);
  if (goals)
    if (engine::GameObject* cam = engine::GameObject::findWithTag("MainCamera"))
      goals->helpManagerObj = makeHelpPopups(cam, hudScale);
}

void registerGoalTemplates(engine::Engine& e) {
  const GoalTemplateNames& names = goalTemplateNames();
  for (size_t k = 0; k < names.characters.size(); ++k) {
    const std::string& name = names.characters[k];
    e.registerTemplate(name, [name, k] {
      auto* g = engine::GameObject::create(name);
      auto* r = g->addComponent<engine::SpriteRenderer>();
      r->sprite = "goal_char_" + std::to_string(k);
      r->size = {0.9f, 0.9f};
      child(g, "Anim")->addComponent<targetCharAnim>();
      return g;
    });
  }
  for (size_t j = 0; j < names.powerups.size(); ++j) {
    const std::string& name = names.powerups[j];
    e.registerTemplate(name, [name, j] {
      auto* g = engine::GameObject::create(name);
      g->addComponent<engine::SpriteRenderer>()->sprite = kPowerupIcons[j];
      return g;
    });
  }
}

}  // namespace scenes
