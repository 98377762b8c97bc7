#pragma once
// The map discount: one of three offers, chosen at random once per visit of the map, with its old and new
// price. The map opens it on a pushed offer or on its own turns; a one-shot handler runs when it closes.
//
// The prices are texts in the preferences under "DiscountOldPrice<n>" and "DiscountNewPrice<n>" for offer
// n (0, 1, 2); an offer without a stored price shows "0.00". The configuration's "discount" element names
// them ("oldprices" and "newprices", one price an offer joined by '_'), and StorePrices writes them there.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "shell/MapPopups.h"

namespace engine {
class Text;
}

class multiDiscountStore : public MapPopup<multiDiscountStore> {
 public:
  multiDiscountStore();
};

class randomDiscount : public engine::Component {
 public:
  static inline const std::string OLD_PRICE_KEY = "DiscountOldPrice";
  static inline const std::string NEW_PRICE_KEY = "DiscountNewPrice";
  static inline const std::string kNoPrice = "0.00";

  // The offer shown, chosen once per load of the map.
  static inline int RandomDiscOffer = 0;
  std::vector<int> randomNumss{0, 0, 1, 1, 2, 1, 2, 0, 0, 1, 2};
  // Per offer: its old-price and new-price label; the old label's parent is the offer's panel.
  std::vector<engine::Ref<engine::Text>> oldPrices_txt, NewPrices_txt;

  static std::string oldPriceKey(int offer) { return OLD_PRICE_KEY + std::to_string(offer); }
  static std::string newPriceKey(int offer) { return NEW_PRICE_KEY + std::to_string(offer); }
  // Writes the prices the configuration names into the price keys; a price it does not name stays as stored.
  static void StorePrices();
  // The stored price under the key, or "0.00".
  static std::string price(const std::string& key);

  void start() override;
};
