#pragma once
// The first-visit reward: the first time the level map finishes loading, a popup offers 100 coins;
// claiming flies ten coins to the map's coin button, pays them, stores the date and closes 1.2 s later.
// The reward is paid once, however often the claim is pressed before the popup has gone.
#include <string>

#include "engine/core/Object.h"
#include "shell/MapPopups.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class DownLoadReward : public MapPopup<DownLoadReward> {
 public:
  static constexpr int kFlyingCoins = 10;
  static constexpr float kCoinGap = 0.1f;
  static constexpr float kCoinFlight = 0.3f;
  static constexpr float kCloseAfter = 1.2f;

  // Scene references: the template of one flying coin, where the coins start and where they fly to.
  std::string CoinParticlesPrefab = "CoinParticles";
  engine::Ref<engine::GameObject> ClaimCoin;
  engine::Ref<engine::GameObject> StoreButtonCoin;

  DownLoadReward();

  // The map's arrival step: opens the popup unless the reward was claimed already.
  static bool OpenIfDue();
  // The back key and the claim button: claims while the popup is on top.
  void Close() override;
  // Pays the reward; false when it was paid already (the popup still closing).
  bool AddCoins();
  void CloseAll();

 protected:
  void opened() override;

 private:
  void flyCoins();
  bool claimed_ = false;
};
