#pragma once
// What the six colour blockers share: an obstacle of one colour slot that only matches of that colour next
// to it wear down (the panel layer's colour test); its break counts that colour's blocker goal.
#include <string>

#include "kinds/PanelDefinition.h"

class ColorBlocker : public PanelDefinition {
 public:
  // The colour slot the blocker belongs to and the index of its goal counter.
  int indexBlocker = 0;
  // The word its log lines use ("One" to "Six").
  std::string logWord = "One";

  void playAudioVisuals(BoardPanel& bp) override;
  bool splashDamage(BoardPanel& bp) override;

 protected:
  ColorBlocker(int index, std::string word)
      : PanelDefinition(kinds::panelFlags::filling), indexBlocker(index), logWord(std::move(word)) {}
};
