#pragma once
// Keeps its object across scene loads.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DontDestroy : public engine::Component {
 public:
  void awake() override { engine::dontDestroyOnLoad(gameObject()); }
};
