/*
 * Switches the sprites that outline one cell, and works out where a panel's border goes and how
 * large it is. On waking it gathers the parts from the children and hides them, or takes its own
 * object as the box; the show and remove calls then only toggle what was found. The place and
 * scale helpers read the panel's floor tile, and followPanel uses the same place to carry a border
 * after its panel.
 */
#include "board/BorderController.h"

#include <string_view>

#include "board/Board.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"
#include "kinds/BoardPanel.h"

std::array<engine::Ref<engine::GameObject>*, 9> BorderController::parts() {
  return {&top_left_curve, &top_right_curve, &bottom_left_curve, &bottom_right_curve, &boader_top,
          &boader_right,   &boader_down,     &boader_left,       &BoarderBox};
}

void BorderController::awake() {
  // Each part is the first child of its name, found in one pass over the children.
  // With their lengths known, most names are told apart without reading their characters.
  static constexpr auto kNames = [] {
    std::array<std::string_view, kPartNames.size()> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kPartNames[i];
    return names;
  }();
  auto all = parts();
  for (auto* part : all) *part = nullptr;
  // A box-only border has no parts under it: it is its box, shown.
  if (boxShownFromStart) {
    BoarderBox = gameObject();
    return;
  }
  for (engine::Transform* child : transform()->children()) {
    engine::GameObject* g = child->gameObject();
    for (size_t i = 0; i < all.size(); ++i)
      if (g->name == kNames[i]) {
        // The first child of a name is kept; a later one with the same name is neither stored nor
        // hidden.
        if (!*all[i]) *all[i] = g;
        break;
      }
  }
  for (auto* part : all) engine::setActive(*part, false);
}

void BorderController::hideAll() {
  for (auto* part : parts()) engine::setActive(*part, false);
}

void BorderController::showTopLeftCurve() { engine::setActive(top_left_curve, true); }
void BorderController::showTopRightCurve() { engine::setActive(top_right_curve, true); }
void BorderController::showBottomLeftCurve() { engine::setActive(bottom_left_curve, true); }
void BorderController::showBottomRightCurve() { engine::setActive(bottom_right_curve, true); }
void BorderController::ShowTop() { engine::setActive(boader_top, true); }
void BorderController::ShowRight() { engine::setActive(boader_right, true); }
void BorderController::ShowDown() { engine::setActive(boader_down, true); }
void BorderController::ShowLeft() { engine::setActive(boader_left, true); }
void BorderController::RemoveUp() { engine::setActive(boader_top, false); }
void BorderController::RemoveDown() { engine::setActive(boader_down, false); }
void BorderController::RemoveLeft() { engine::setActive(boader_left, false); }
void BorderController::RemoveRight() { engine::setActive(boader_right, false); }
void BorderController::ShowBox() { engine::setActive(BoarderBox, true); }

engine::Vector3 BorderController::placeFor(const BoardPanel& bp) {
  engine::Vector3 at;
  if (engine::GameObject* floor = bp.defaultPanel.get())
    at = floor->transform()->localPosition();
  else if (Board* c = bp.cell())
    at = c->localPos;
  // Set last, so it replaces the z taken from the tile or the cell.
  at.z = kDepth;
  return at;
}

engine::Vector3 BorderController::scaleFor(const BoardPanel& bp) {
  engine::GameObject* floor = bp.defaultPanel.get();
  const engine::Vector3 s = floor ? floor->transform()->localScale() : engine::Vector3{1, 1, 1};
  // The product is 0.88: a tile at scale 1 gets a border at scale 0.88.
  return s * (1.1f * 0.8f);
}

engine::Vector3 BorderController::boxScaleFor(const BoardPanel& bp) {
  const engine::Vector3 s = scaleFor(bp);
  // For a tile at scale 1 this gives 0.88 * 1.42, about 1.25 across, while z keeps the border's
  // own scale.
  return {s.x * kBoxReach, s.y * kBoxReach, s.z};
}

void BorderController::followPanel(BoardPanel& bp, float seconds) {
  engine::GameObject* border = bp.BorderPanel.get();
  if (!border) return;
  const engine::Vector3 to = placeFor(bp);
  // A slide still running from an earlier move would go on pulling the border to its old target,
  // so it ends before either branch.
  engine::TweenEngine::stop(border);
  if (seconds <= 0)
    border->transform()->setLocalPosition(to);
  else
    engine::TweenEngine::moveLocal(border, to, seconds);
}
