#pragma once
// The help popup's Close button: a tap drops the rest of the help list and ends it.
#include "engine/core/Component.h"

class HelpClose : public engine::Component {
 public:
  void onMouseUpAsButton() override;
};
