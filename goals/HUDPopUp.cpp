#include "goals/HUDPopUp.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

void HUDPopUp::awake() {
  myLabel = gameObject()->getComponent<engine::TextMesh>();
  showSize = transform()->localScale();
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
