#pragma once
// A sprite that shows the localised picture of its name ("english/" + name) and follows language changes.
#include <string>

#include "engine/core/Component.h"

class setLanguageImg : public engine::Component {
 public:
  // The picture's name; the object's name when empty.
  std::string imgName;
  std::string loadedSprite;

  setLanguageImg();
  void setImage();

  void start() override;
  void onEnable() override;
  void onDisable() override;
};
