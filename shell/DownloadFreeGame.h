#pragma once
// The free-game offer of the level map: a picture of another game of the maker with an install button.
// It opens at the levels the configuration lists, and once after the lives page when the player came
// back to the map out of lives. No link is opened: the install button only closes it.
#include <string>

#include "engine/core/Object.h"
#include "shell/MapPopups.h"

namespace engine {
class Image;
}

class DownloadFreeGame : public MapPopup<DownloadFreeGame> {
 public:
  static inline const std::string kPlaceholderSprite = "promo_placeholder";

  engine::Ref<engine::Image> GameImage;
  // The offer's link: kept, never opened.
  std::string urlToNavigate;
  std::string packageName;

  DownloadFreeGame();

  // The offer of the configuration's entry `freeGameIndex`; false when there is no such entry.
  bool Open(int freeGameIndex);
  bool Open() { return Popup::Open(); }
  // The lives page's coin refill: its close no longer opens the offer.
  void RemoveEvent();
  // The install button: closes; no link is opened.
  void Download() { Close(); }

  void awake() override;
  void onDestroy() override;

 protected:
  void followUp() override;

 private:
  void openAfterLivesPage() { Open(); }
  void showPicture(const std::string& sprite);
};
