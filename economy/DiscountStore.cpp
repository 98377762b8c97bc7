#include "economy/DiscountStore.h"

#include "economy/multiDiscountStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/services/LateParts.h"

DiscountStore::DiscountStore() : Popup(popupStyles::DiscountStore) {
  exposeRoutine("Open", &DiscountStore::Open);
  expose("openNow", &DiscountStore::openNow);
}

DiscountStore* DiscountStore::Instance() {
  // Made now if its scene left it to be made when first asked for (it hides as it wakes).
  if (!instance_) instance_ = lateParts::findOrMake<DiscountStore>(false);
  return instance_.get();
}

bool DiscountStore::OpenOffer() {
  DiscountStore* offer = Instance();
  if (!offer) return false;
  // A call by name: the offer is hidden, so it cannot run a routine of its own until it opens.
  offer->invoke("openNow", 0);
  return true;
}

void DiscountStore::awake() {
  instance_ = this;
  Popup::awake();
}

void DiscountStore::onDestroy() {
  Popup::onDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

void DiscountStore::openNow() {
  randomDiscount::StorePrices();
  const int offer = randomDiscount::RandomDiscOffer;
  if (engine::Text* t = OldPrice.get()) t->text = randomDiscount::price(randomDiscount::oldPriceKey(offer));
  if (engine::Text* t = NewPrice.get()) t->text = randomDiscount::price(randomDiscount::newPriceKey(offer));
  Popup::Open();
}

engine::Routine DiscountStore::Open(float waitTime) {
  co_await engine::wait(waitTime);
  openNow();
}
