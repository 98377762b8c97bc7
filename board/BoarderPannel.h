#pragma once
// A frame sprite that follows the background theme: once made, it shows the sprite of the theme in play when
// it has one for it, and keeps its own otherwise.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class BoarderPannel : public engine::Component {
 public:
  // One sprite per background theme.
  std::vector<std::string> pannels;
  void start() override;
};
