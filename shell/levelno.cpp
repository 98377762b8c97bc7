/*
 * Copies the parent's name once at start, so a later renaming does not show.
 */
#include "shell/levelno.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

void levelno::start() {
  if (!tt) tt = gameObject()->getComponent<engine::TextMesh>();
  engine::Transform* parent = transform()->parent();
  if (engine::TextMesh* t = tt.get(); t && parent) t->text = parent->gameObject()->name;
}
