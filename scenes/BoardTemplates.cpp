/*
 * Gives the engine a named recipe for the things a board is made of: pieces, panels, cell frames,
 * the score label, effects and the board itself. Most skins go through one path: a table row
 * becomes a Skin, add() wraps it in a function, and that function builds a sprite object plus the
 * one extra behaviour the row asks for. Registering builds no object; the functions do that when a
 * template is called for. The sprite orders below are shared by all these recipes, so a change to
 * one moves a whole layer against the others.
 */
#include "scenes/BoardTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/BoarderPannel.h"
#include "board/BorderController.h"
#include "effects/PieceDecorations.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "goals/HUDPopUp.h"
#include "scenes/EffectTemplates.h"
#include "scenes/InGameScene.h"

namespace scenes {
namespace {

// Drawing order of the board's layers (the depth offsets order them too).
constexpr int kBorderOrder = -1;
// Gaps are left between the layers so a part can sit just over its own skin: a timer bomb's number
// gets 10 + 1 = 11, above the bomb and still under the front skins at 20.
constexpr int kFloorOrder = 0;
constexpr int kBackOrder = 5;
constexpr int kPieceOrder = 10;
constexpr int kFrontOrder = 20;

// The name doubles as the sprite's name, so a caller that wants another object name must set it
// afterwards, as makeBorder does.
engine::GameObject* spriteObject(const std::string& name, int order, const std::string& tag = "Untagged") {
  auto* g = engine::GameObject::create(name);
  g->tag = tag;
  auto* r = g->addComponent<engine::SpriteRenderer>();
  r->sprite = name;
  r->sortingOrder = order;
  return g;
}

// The defaults let a row stop early: {"belt_x", 5} would be an untagged picture with no collider.
// A skin takes a single extra, so behaviours that belong together are combined in add().
struct Skin {
  std::string name;
  int order;
  std::string tag = "Untagged";
  enum Extra { None, Collider, Counter, Climbing, Scrolling } extra = None;
};

void add(engine::Engine& e, const Skin& s) {
  // Captured by value, because the Skin passed in is a temporary of the caller and is gone by the
  // time the function runs.
  e.registerTemplate(s.name, [s] {
    engine::GameObject* g = spriteObject(s.name, s.order, s.tag);
    // Counter and Climbing imply a collider too; only plain pictures and scrolling belts go
    // without one.
    if (s.extra != Skin::None && s.extra != Skin::Scrolling) g->addComponent<engine::BoxCollider2D>();
    if (s.extra == Skin::Counter) {
      // The timer bomb shows its number on a child text.
      auto* text = engine::GameObject::create("CounterText");
      text->transform()->setParent(g->transform(), false);
      auto* t = text->addComponent<engine::TextMesh>();
      t->anchor = engine::TextAnchor::MiddleCenter;
      t->alignment = engine::TextAlignment::Center;
      t->sortingOrder = s.order + 1;
    }
    // A belt's picture runs along it, half a picture a second.
    if (s.extra == Skin::Scrolling) g->addComponent<ArrowPanelAnimation>()->AnimationSpeed = 0.5f;
    if (s.extra == Skin::Climbing) {
      g->addComponent<engine::Animator>();
      // Its tongue and wings keep moving while it climbs; a copy that flies off runs them too.
      g->addComponent<climbingPieceAnimation>();
    }
    return g;
  });
}

// Names count from 0, so "piece" with n = 9 registers piece_0 to piece_8.
void addNumbered(engine::Engine& e, const std::string& base, int n, int order, const std::string& tag,
                 Skin::Extra extra) {
  for (int i = 0; i < n; ++i) add(e, {base + "_" + std::to_string(i), order, tag, extra});
}

void registerPieceSkins(engine::Engine& e) {
  addNumbered(e, "piece", 9, kPieceOrder, "Untagged", Skin::Collider);
  // The merge goal's stages: the tags tell the match which stage a piece is at.
  add(e, {"merge_0", kPieceOrder, "banana", Skin::Collider});
  add(e, {"merge_1", kPieceOrder, "banana2", Skin::Collider});
  // The last stage has no tag of its own, so by tag alone it looks like an ordinary piece.
  add(e, {"merge_2", kPieceOrder, "Untagged", Skin::Collider});
  addNumbered(e, "hpiece", 6, kPieceOrder, "h_gem", Skin::Collider);
  addNumbered(e, "vpiece", 6, kPieceOrder, "v_gem", Skin::Collider);
  addNumbered(e, "bomb", 6, kPieceOrder, "zpow_gem", Skin::Collider);
  addNumbered(e, "timerbomb", 6, kPieceOrder, "BombTile", Skin::Counter);
  addNumbered(e, "rainbow", 6, kPieceOrder, "Untagged", Skin::Collider);
  // Both climbing families behave alike; only the tag sets "char" apart from "climbing".
  addNumbered(e, "char", 4, kPieceOrder, "Pell_char", Skin::Climbing);
  addNumbered(e, "climbing", 4, kPieceOrder, "Untagged", Skin::Climbing);
  // The std::string in the comparison below matters: two const char* would be compared by address,
  // not by text.
  for (const char* name : {"colorbomb", "sixpiece", "gift", "surprise", "blocker", "specialchar"})
    add(e, {name, kPieceOrder, name == std::string("colorbomb") ? "specialFive" : "Untagged", Skin::Collider});
  add(e, {"treasure", kPieceOrder, "treasure", Skin::Collider});
  // The mark under a bottom cell where treasures leave the board.
  add(e, {"treasure_arrow", kFrontOrder});
  add(e, {"colorbomb_power", kFrontOrder});
}

void registerPanelSkins(engine::Engine& e) {
  for (const char* floor : {"cell_bg", "cell_bg2", "cell_hex"}) add(e, {floor, kFloorOrder});
  // Frost, lock and bear are drawn over the piece in their cell; the panels from rock onwards lie
  // between floor and piece.
  addNumbered(e, "frost", 3, kFrontOrder, "Frost", Skin::None);
  addNumbered(e, "lock", 2, kFrontOrder, "Untagged", Skin::None);
  addNumbered(e, "bear", 2, kFrontOrder, "Untagged", Skin::None);
  addNumbered(e, "rock", 3, kBackOrder, "Untagged", Skin::None);
  addNumbered(e, "shaded", 2, kBackOrder, "Untagged", Skin::None);
  addNumbered(e, "chocolate", 2, kBackOrder, "Untagged", Skin::None);
  addNumbered(e, "colorblocker", 6, kBackOrder, "Untagged", Skin::None);
  add(e, {"belt", kBackOrder, "Untagged", Skin::Scrolling});
  for (const char* name : {"moving", "colorchanger", "bearrescue", "portal_a", "portal_b"}) add(e, {name, kBackOrder});
}

// A cell's frame: nine parts behind the floor, all hidden until the layout shows one; the box follows the
// background theme. A frame that only ever shows its box is the box alone, one object, shown; the layout
// gives it the box's reach (BorderController::boxScaleFor).
engine::GameObject* makeBorder(bool boxOnly) {
  // Built once and shared by every frame, so a board full of cells holds a single list; it is
  // const because a change would show in all of them.
  static const auto kThemeBoxes =
      std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"border_box_0", "border_box_1", "border_box_2"});
  if (boxOnly) {
    auto* g = spriteObject((*kThemeBoxes)[0], kBorderOrder);
    // Undoes the sprite name given by spriteObject, so both kinds of frame carry the same object
    // name.
    g->name = BorderController::templateName;
    g->addComponent<BoarderPannel>()->pannels = kThemeBoxes;
    g->addComponent<BorderController>()->boxShownFromStart = true;
    return g;
  }
  auto* g = engine::GameObject::create(BorderController::templateName);
  struct Part {
    const char* sprite;
    engine::Vector3 at, scale;
  };
  constexpr float reach = BorderController::kBoxReach;
  constexpr float edge = 0.6f;
  // The order is fixed twice over: each index takes its name from BorderController::kPartNames,
  // and the box must come last because the loop below leaves `box` on the final part.
  static constexpr std::array<Part, 9> parts = {{{"border_corner", {-edge, edge, 0}, {0.3f, 0.3f, 1}},
                                      {"border_corner", {edge, edge, 0}, {0.3f, 0.3f, 1}},
                                      {"border_corner", {-edge, -edge, 0}, {0.3f, 0.3f, 1}},
                                      {"border_corner", {edge, -edge, 0}, {0.3f, 0.3f, 1}},
                                      {"border_side", {0, edge, 0}, {1.2f, 0.15f, 1}},
                                      {"border_side", {edge, 0, 0}, {0.15f, 1.2f, 1}},
                                      {"border_side", {0, -edge, 0}, {1.2f, 0.15f, 1}},
                                      {"border_side", {-edge, 0, 0}, {0.15f, 1.2f, 1}},
                                      {"border_box_0", {0, 0, 0}, {reach, reach, 1}}}};
  engine::GameObject* box = nullptr;
  for (size_t i = 0; i < parts.size(); ++i) {
    engine::GameObject* part = spriteObject(parts[i].sprite, kBorderOrder);
    part->name = BorderController::kPartNames[i];
    part->transform()->setParent(g->transform(), false);
    part->transform()->setLocalPosition(parts[i].at);
    part->transform()->setLocalScale(parts[i].scale);
    box = part;
  }
  // Here the theme pictures sit on the box child and the controller on the root, while a box-only
  // frame has both on one object.
  box->addComponent<BoarderPannel>()->pannels = kThemeBoxes;
  g->addComponent<BorderController>();
  return g;
}

void registerBorder(engine::Engine& e) {
  e.registerTemplate(BorderController::templateName, [] { return makeBorder(false); });
  e.registerTemplate(BorderController::boxTemplateName, [] { return makeBorder(true); });
}

void registerScoreLabel(engine::Engine& e) {
  e.registerTemplate("ScoreHUD", [] {
    auto* g = engine::GameObject::create("ScoreHUD");
    auto* t = g->addComponent<engine::TextMesh>();
    t->anchor = engine::TextAnchor::MiddleCenter;
    t->alignment = engine::TextAlignment::Center;
    // 20 + 5 = 25, so a floating score stays in front of frost, locks and the other front skins.
    t->sortingOrder = kFrontOrder + 5;
    g->addComponent<HUDPopUp>();
    return g;
  });
}

}  // namespace

void registerBoardTemplates(engine::Engine& engine) {
  registerPieceSkins(engine);
  registerPanelSkins(engine);
  registerBorder(engine);
  registerScoreLabel(engine);
  registerEffectTemplates(engine);
  engine.registerTemplate(kBoardTemplate, buildBoardObject);
}

}  // namespace scenes
