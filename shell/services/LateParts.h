#pragma once
// Parts of a scene nothing shows when it starts (a popup and what only it uses), made the first time
// something asks for them instead of with the scene. The scene leaves a part's maker here under the class
// its accessor answers for, tied to an object of its own: the maker runs at most once, and only while that
// object lives, so a part left by a scene that has gone is never made in the next one.
#include <functional>
#include <typeindex>

#include "engine/core/GameObject.h"

namespace lateParts {

// The maker is handed its owner (the object a popup goes under, say). Replaces any maker left for `part`.
using Maker = std::function<void(engine::GameObject* owner)>;
void leave(std::type_index part, engine::GameObject* owner, Maker make);
template <class Part>
void leave(engine::GameObject* owner, Maker make) {
  leave(typeid(Part), owner, std::move(make));
}

// Runs the maker left for `part` (under a build of its own, so the part wakes whole, as it would have with
// the scene) and forgets it; false when there is none, or its owner is gone.
bool make(std::type_index part);
template <class Part>
bool make() {
  return make(typeid(Part));
}

// The scene's live component of class Part (inactive ones too with `inactiveToo`), made now if the scene left
// it to be made when first asked for; null when there is none.
template <class Part>
Part* findOrMake(bool inactiveToo) {
  if (Part* found = engine::GameObject::findObjectOfType<Part>(inactiveToo)) return found;
  return make<Part>() ? engine::GameObject::findObjectOfType<Part>(true) : nullptr;
}

}  // namespace lateParts
