#include "shell/services/LateParts.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace lateParts {
namespace {

struct Left {
  std::type_index part;
  engine::Ref<engine::GameObject> owner;
  Maker make;
};

// A handful at most: a plain list beats a map here.
std::vector<Left>& left() {
  static std::vector<Left> list;
  return list;
}

Left* find(std::type_index part) {
  for (Left& l : left())
    if (l.part == part) return &l;
  return nullptr;
}

bool alive(const Left& l) {
  const engine::GameObject* owner = l.owner.get();
  return owner && !owner->isDestroying() && l.make;
}

}  // namespace

void leave(std::type_index part, engine::GameObject* owner, Maker make) {
  if (Left* l = find(part)) {
    l->owner = owner;
    l->make = std::move(make);
    return;
  }
  left().push_back({part, engine::Ref<engine::GameObject>(owner), std::move(make)});
}

bool make(std::type_index part) {
  Left* l = find(part);
  if (!l) return false;
  const bool live = alive(*l);
  // Forgotten before it runs: what it makes may ask for the part again while it wakes.
  Maker maker = std::move(l->make);
  engine::GameObject* owner = l->owner.get();
  l->make = nullptr;
  l->owner = nullptr;
  if (!live) return false;
  engine::Engine& e = engine::Engine::current();
  e.beginBuild();
  maker(owner);
  e.endBuild();
  return true;
}

}  // namespace lateParts
