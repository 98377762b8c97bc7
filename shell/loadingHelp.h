#pragma once
// The loading screen's pictures: its title, or a help background with one of the help pictures (a tip for
// the level about to start).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class loadingHelp : public engine::Component {
 public:
  // Which help picture the next loading screen shows; the level map picks it before it loads a level.
  static inline int helpIndex = 0;

  // The one of the scene: set when it wakes, else found by type on first use; null when there is none.
  static loadingHelp* Instance();

  engine::Ref<engine::GameObject> titleImg;
  engine::Ref<engine::GameObject> helpBackImg;
  std::vector<engine::Ref<engine::GameObject>> helpPrefabs;

  // Hides the title, shows the help background and the help picture at helpIndex (kept within the list).
  void showHelp();
  // Hides the help background and every help picture, shows the title.
  void showTitleOnly();
  // The help picture showHelp shows: helpIndex kept within the list; -1 for an empty list.
  int shownHelp() const;

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  static inline engine::Ref<loadingHelp> instance_;
};
