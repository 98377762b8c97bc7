#pragma once
// The board object's older sound player: a list of clips played by index through the object's audio source.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class AudioPlayer : public engine::Component {
 public:
  std::vector<std::string> clips;

  // Plays clip index once at the given volume; nothing for an index outside the list.
  void playClip(int index, float volume = 1);
};
