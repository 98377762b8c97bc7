#pragma once
// The background pet. For now the background theme index, which play never changes.
#include "engine/core/Component.h"

class PetAnimation : public engine::Component {
 public:
  static inline int Bgindex = 0;
};
