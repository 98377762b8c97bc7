/*
 * Opens a one-time coin reward popup and pays it. OpenIfDue() refuses once the reward key is
 * stored; after that Close(), reached by the claim button and the back key, turns the first press
 * into a claim through AddCoins(). The claim leaves the popup up while the coins fly, and a
 * delayed CloseAll() takes it away.
 */
#include "economy/DownLoadReward.h"

#include "economy/counts/StoreManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "shell/services/BackButton.h"

using engine::PlayerPrefs;

namespace {
constexpr PopupStyle kStyle{.closeButtonDelay = 0};
}

DownLoadReward::DownLoadReward() : MapPopup(kStyle) {
  expose("CloseAll", &DownLoadReward::CloseAll);
}

bool DownLoadReward::OpenIfDue() {
  // The presence of the key decides, not its value; the text stored under it is only the claim
  // time.
  if (PlayerPrefs::hasKey(StoreManager::GOT_REWARD_PREF)) return false;
  DownLoadReward* popup = Instance();
  return popup && popup->Open();
}

void DownLoadReward::opened() {
  claimed_ = false;
  MapPopup::opened();
}

void DownLoadReward::Close() {
  // A press that arrives while another popup is on top must not claim.
  if (!isOpen() || !BackButton::IsTop(gameObject())) return;
  // A claim closes the popup a while later; when another popup stood over it then, that close was lost and the
  // claimed popup would stay with nothing to take it away: the next press closes it.
  if (!AddCoins() && claimed_ && !isInvoking("CloseAll")) CloseAll();
}

bool DownLoadReward::AddCoins() {
  if (claimed_ || PlayerPrefs::hasKey(StoreManager::GOT_REWARD_PREF)) return false;
  // Set before anything is paid, so a second press during the closing delay stops at the check
  // above.
  claimed_ = true;
  flyCoins();
  StoreManager::AddCoins(StoreManager::DOWNLOAD_REWARD, true);
  PlayerPrefs::setString(StoreManager::GOT_REWARD_PREF, engine::platform::WallClock::nowText());
  invoke("CloseAll", kCloseAfter);
  return true;
}

void DownLoadReward::flyCoins() {
  engine::GameObject* from = ClaimCoin.get();
  engine::GameObject* to = StoreButtonCoin.get();
  if (!from || !to || !engine::Engine::current().hasTemplate(CoinParticlesPrefab)) return;
  const engine::Vector3 start = from->transform()->position();
  const engine::Vector3 end = to->transform()->position();
  for (int k = 0; k < kFlyingCoins; ++k) {
    engine::GameObject* coin = engine::instantiate(CoinParticlesPrefab);
    coin->transform()->setParent(transform(), false);
    coin->transform()->setLocalScale({1, 1, 1});
    // Placed after the parenting, so the coin starts at the claim's world position whatever the
    // popup's own offset.
    coin->transform()->setPosition(start);
    // Coin k waits k × 0.1 s: coin 3 leaves at 0.3 s and lands at 0.6 s. Keeping start.z holds the
    // flight to x and y.
    engine::TweenEngine::move(coin, {end.x, end.y, start.z}, kCoinFlight)
        .setDelay(static_cast<float>(k) * kCoinGap)
        .setEase(engine::Ease::Linear);
    engine::destroy(coin, 1);
  }
}

// Calls the base directly, because this class's own Close() would try to claim instead of closing.
void DownLoadReward::CloseAll() { Popup::Close(); }
