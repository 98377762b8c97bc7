#include "goals/HUDPopUp.h"

#include <algorithm>
#include <limits>
#include <string>

#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {
constexpr float kTiny = 1e-7f;
constexpr float kHuge = std::numeric_limits<float>::max();
}  // namespace

void HUDPopUp::awake() {
  myLabel = gameObject()->getComponent<engine::TextMesh>();
  // Sized with the widest label it shows, so six digits fit a cell.
  if (engine::TextMesh* label = myLabel.get()) label->text = "123456";
  // Sized for the board it is made on (its parent), else the board in play.
  engine::Transform* parent = transform()->parent();
  GameManager* own = parent ? parent->gameObject()->getComponent<GameManager>() : nullptr;
  if (GameManager* board = own ? own : BrixUtils::gm.get()) {
    const engine::Bounds b = BrixUtils::findObjectBounds(gameObject());
    const float s = board->size;
    // A label without bounds (no sprite measured) gets the largest width share rather than a division by 0.
    const float wide = b.size.x > 0 ? std::clamp(s / b.size.x, kTiny, kHuge) : kHuge;
    showSize = {wide, s / std::clamp(b.size.x, kTiny, kHuge), s / std::clamp(b.size.z, kTiny, kHuge)};
  } else {
    showSize = transform()->localScale();
  }
  transform()->setLocalScale(hideSize);
}
void HUDPopUp::display(int score) {
  if (engine::TextMesh* label = myLabel.get()) label->text = "+" + std::to_string(score);
  if (showing_.running()) stopRoutine(showing_);
  showing_ = startRoutine(showMe());
}

engine::Routine HUDPopUp::showMe() {
  transform()->setLocalScale(showSize);
  co_await engine::wait(0.4f);
  transform()->setLocalScale(hideSize);
}
