#include "economy/multiDiscountStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

multiDiscountStore::multiDiscountStore() : MapPopup(popupStyles::MultiDiscountStore) {}

void randomDiscount::start() {
  if (randomNumss.empty()) return;
  RandomDiscOffer = randomNumss[static_cast<size_t>(engine::Random::range(0, static_cast<int>(randomNumss.size())))];
  const auto offer = static_cast<size_t>(RandomDiscOffer);
  if (offer >= oldPrices_txt.size()) return;
  engine::Text* oldPrice = oldPrices_txt[offer].get();
  if (!oldPrice) return;
  if (engine::Transform* panel = oldPrice->transform()->parent()) panel->gameObject()->setActive(true);
  oldPrice->text = engine::PlayerPrefs::getString(oldPriceKey(RandomDiscOffer), "");
  if (oldPrice->text.empty()) oldPrice->text = kNoPrice;
  if (offer >= NewPrices_txt.size()) return;
  if (engine::Text* newPrice = NewPrices_txt[offer].get()) {
    newPrice->text = engine::PlayerPrefs::getString(newPriceKey(RandomDiscOffer), "");
    if (newPrice->text.empty()) newPrice->text = kNoPrice;
  }
}
