/*
 * Picks one discount offer when the component starts and fills in its two prices. Prices go from
 * the configuration into the preferences and are read back from there, so the last stored ones
 * still show when the configuration is not loaded.
 */
#include "economy/multiDiscountStore.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "services/inhouse/gameConfigs.h"

#include <pugixml.hpp>

namespace {
// Keeps empty pieces so that positions still match offer numbers: "1_2" gives two pieces, "1__3"
// gives three with an empty middle, and an empty list gives one empty piece.
std::vector<std::string> prices(const char* list) {
  std::vector<std::string> out;
  std::string text = list;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t cut = std::min(text.find('_', from), text.size());
    out.push_back(text.substr(from, cut - from));
    from = cut + 1;
  }
  return out;
}
}  // namespace

multiDiscountStore::multiDiscountStore() : MapPopup(popupStyles::MultiDiscountStore) {}

void randomDiscount::StorePrices() {
  gameConfigs* config = gameConfigs::mee.get();
  if (!config || !config->xmlDoc) return;
  const pugi::xml_node offers = config->xmlDoc->select_node("gameconfigs/discount").node();
  if (!offers) return;
  const auto store = [](const char* list, const std::string& key) {
    // Empty pieces are skipped but still counted, so "1__3" writes keys 0 and 2 and leaves key 1
    // as it was.
    const std::vector<std::string> all = prices(list);
    for (size_t n = 0; n < all.size(); ++n)
      if (!all[n].empty()) engine::PlayerPrefs::setString(key + std::to_string(n), all[n]);
  };
  store(offers.attribute("oldprices").value(), OLD_PRICE_KEY);
  store(offers.attribute("newprices").value(), NEW_PRICE_KEY);
}

std::string randomDiscount::price(const std::string& key) {
  std::string text = engine::PlayerPrefs::getString(key, "");
  return text.empty() ? kNoPrice : text;
}

void randomDiscount::start() {
  if (randomNumss.empty()) return;
  StorePrices();
  // Repeats in the list weight the draw: of the eleven default entries, 0 and 1 appear four times
  // each and 2 three times.
  RandomDiscOffer = randomNumss[static_cast<size_t>(engine::Random::range(0, static_cast<int>(randomNumss.size())))];
  const auto offer = static_cast<size_t>(RandomDiscOffer);
  if (offer >= oldPrices_txt.size()) return;
  engine::Text* oldPrice = oldPrices_txt[offer].get();
  if (!oldPrice) return;
  // Only the chosen panel is switched on and none is switched off, so the others must start
  // inactive.
  if (engine::Transform* panel = oldPrice->transform()->parent()) panel->gameObject()->setActive(true);
  oldPrice->text = price(oldPriceKey(RandomDiscOffer));
  if (offer >= NewPrices_txt.size()) return;
  if (engine::Text* newPrice = NewPrices_txt[offer].get()) newPrice->text = price(newPriceKey(RandomDiscOffer));
}
