#pragma once
// The more-games popup and its tiles: the first two promoted games of the configuration, each tile showing
// its downloaded picture. No link is opened: a tile only plays the button sound.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "shell/MapPopups.h"

namespace engine {
class GameObject;
}

class MoreGamesNew : public MapPopup<MoreGamesNew> {
 public:
  MoreGamesNew();

 protected:
  // With no close handler waiting, the map's side buttons come back.
  void followUp() override;
};

// Builds the tiles of the first two entries whose pictures are in, from a template per entry index.
class MoreGames : public engine::Component {
 public:
  static constexpr size_t kTiles = 2;
  std::string tileTemplate;
  std::vector<std::string> tileTemplates;
  engine::Ref<engine::GameObject> scrollPanelParent;

  // Gives the tile's first child image the entry's downloaded picture and its two click actions; false
  // when the entry has no address or its picture is not in.
  static bool dressTile(engine::GameObject* tile, size_t entry);

  void start() override;
  void CreateGameIcons(int length);
  void OpenUrl(const std::string&) {}
};

// The same for two tiles that stand in the scene (they keep what they show without a picture).
class NewMoreFun : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> moreGameObj;
  engine::Ref<engine::GameObject> scrollPanelParent;

  void start() override;
  void OpenUrl(const std::string&) {}
};
