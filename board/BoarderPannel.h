#pragma once
// A frame sprite that follows the background theme: once made, it shows the sprite of the theme in play when
// it has one for it, and keeps its own otherwise.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class BoarderPannel : public engine::Component {
 public:
  // One sprite per background theme. Every frame of a board shares one list: a board has dozens of them.
  std::shared_ptr<const std::vector<std::string>> pannels;
  void start() override;
};
