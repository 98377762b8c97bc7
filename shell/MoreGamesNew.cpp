/*
 * Puts the pictures of promoted games on tiles and tidies the map when the popup closes. An entry
 * index picks an address in allMoregamesImgData, and that address is the key under which
 * MoreGameImages holds the picture. MoreGames instantiates its tiles and NewMoreFun uses the ones
 * it is given, but both hand them to dressTile. Pictures are looked up in start, so one that comes
 * in later is not picked up by the code here.
 */
#include "shell/MoreGamesNew.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/inhouse/GameConfigs2015.h"
#include "shell/services/AudioClipManager.h"
#include "shell/SettingPanel.h"

using engine::GameObject;

MoreGamesNew::MoreGamesNew() : MapPopup(popupStyles::Plain) {}

void MoreGamesNew::followUp() {
  if (LevelsController* map = LevelsController::Instance()) map->hideLvlTopImg();
  if (!raiseClosePopupEvent())
    if (SettingPanel* panel = SettingPanel::Instance()) panel->ShowLevelSelectionButtons();
}

bool MoreGames::dressTile(GameObject* tile, size_t entry) {
  const auto& addresses = GameConfigs2015::allMoregamesImgData;
  // These checks come before the tile is touched, so a false result leaves it as it was.
  if (!tile || entry >= addresses.size() || addresses[entry].empty()) return false;
  const auto it = GameConfigs2015::MoreGameImages.find(addresses[entry]);
  if (it == GameConfigs2015::MoreGameImages.end()) return false;
  engine::Transform* first = tile->transform()->childCount() > 0 ? tile->transform()->getChild(0) : nullptr;
  if (auto* image = first ? first->gameObject()->getComponent<engine::Image>() : nullptr) image->sprite = it->second.sprite;
  if (auto* button = tile->getComponent<engine::Button>()) {
    // The store link is not opened here: a tap only sounds.
    button->onClick.addListener("more games link", [] {});
    button->onClick.addListener("more games sound", [] { AudioClipManager::Instance()->Play(LevelSelectionSounds::Button); });
  }
  // True even when the tile has no child image or no button to dress.
  return true;
}

namespace {
GameObject* newTile(const std::string& name, const engine::Ref<GameObject>& parent) {
  GameObject* tile = engine::instantiate(name);
  if (!tile) return nullptr;
  if (GameObject* p = parent.get()) tile->transform()->setParent(p->transform(), false);
  tile->transform()->setLocalScale({1, 1, 1});
  return tile;
}
}  // namespace

void MoreGames::start() {
  if (!GameConfigs2015::mee || GameConfigs2015::allMoregamesImgData.empty()) return;
  for (size_t i = 0; i < kTiles && i < tileTemplates.size(); ++i) {
    const auto& addresses = GameConfigs2015::allMoregamesImgData;
    // Looked up before instantiating, so an entry without a picture leaves no blank tile. Template
    // and entry share i: with only entry 1 in, one tile is made, from tileTemplates[1].
    if (i >= addresses.size() || !GameConfigs2015::MoreGameImages.contains(addresses[i])) continue;
    dressTile(newTile(tileTemplates[i], scrollPanelParent), i);
  }
}

void MoreGames::CreateGameIcons(int length) {
  for (int i = 0; i < length; ++i) newTile(tileTemplate, scrollPanelParent);
}

void NewMoreFun::start() {
  for (size_t i = 0; i < moreGameObj.size() && i < MoreGames::kTiles; ++i) MoreGames::dressTile(moreGameObj[i].get(), i);
}
