/*
 * Fills the offer with a picture and a link, either in awake() for a player who came back out of
 * lives, or in Open(index) for a configured entry. The first way waits for the lives page's close
 * event; the second opens at once.
 */
#include "shell/DownloadFreeGame.h"

#include "economy/BuyLives.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "level_screens/LevelFail.h"
#include "services/inhouse/GameConfigs2015.h"
#include "shell/PromoPicture.h"
#include "shell/SettingPanel.h"

DownloadFreeGame::DownloadFreeGame() : MapPopup(popupStyles::Plain) {
  expose("Download", &DownloadFreeGame::Download);
  expose("RemoveEvent", &DownloadFreeGame::RemoveEvent);
}

void DownloadFreeGame::awake() {
  if (LevelFail::OpenBuyLivesPopup) {
    if (GameConfigs2015* lib = GameConfigs2015::mee.get()) {
      const engine::Ref<engine::Image> image = GameImage;
      // The routine runs on the configuration object and can outlast this popup, so the callback
      // holds its own image reference instead of this, and checks it before use.
      lib->startRoutine(promo::downloadPicture(GameConfigs2015::DownLoadFreegameImg, [image](const engine::Picture& p) {
        if (engine::Image* i = image.get()) i->sprite = p.sprite;
      }));
    }
    urlToNavigate = GameConfigs2015::DownLoadFreegameData;
    // Closing the lives page opens the offer, once.
    BuyLives::CloseEvent.add(this, &DownloadFreeGame::openAfterLivesPage);
  }
  MapPopup::awake();
}

void DownloadFreeGame::onDestroy() {
  // Taken off before the popup goes, so the lives page's event cannot call a destroyed object.
  RemoveEvent();
  MapPopup::onDestroy();
}

void DownloadFreeGame::RemoveEvent() { BuyLives::CloseEvent.remove(this, &DownloadFreeGame::openAfterLivesPage); }

void DownloadFreeGame::showPicture(const std::string& sprite) {
  if (engine::Image* i = GameImage.get()) i->sprite = sprite;
}

bool DownloadFreeGame::Open(int freeGameIndex) {
  const auto& links = GameConfigs2015::allFreegamesLinkData;
  // With three links, 0 to 2 pass; -1 and 3 return false before any field has changed.
  if (freeGameIndex < 0 || static_cast<size_t>(freeGameIndex) >= links.size()) return false;
  packageName = links[static_cast<size_t>(freeGameIndex)];
  urlToNavigate = GameConfigs2015::getLinkToUrl(packageName);
  // A picture not downloaded yet leaves the one the image shows.
  if (auto it = GameConfigs2015::FreeGameImages.find(packageName); it != GameConfigs2015::FreeGameImages.end())
    showPicture(it->second.sprite);
  return Open();
}

void DownloadFreeGame::followUp() {
  // The map's buttons come back before the base class does its own follow-up.
  if (SettingPanel* panel = SettingPanel::Instance()) panel->ShowLevelSelectionButtons();
  MapPopup::followUp();
}
