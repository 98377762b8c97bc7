#pragma once
// The help popup's Continue button: a tap shows the next help number, or ends the list.
#include "engine/core/Component.h"

class HelpContinue : public engine::Component {
 public:
  void onMouseUpAsButton() override;
};
