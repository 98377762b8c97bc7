/*
 * Shows how many of each booster the player holds and draws a random colour for the colour
 * booster. loadPacks() copies the counts from StoreManager into the shared powerPacks, and
 * updatePowerpackText() writes them to the labels, so a changed count shows only after another
 * refresh.
 */
#include "economy/ExtraPack.h"

#include "board/TeskLevelParserXML.h"
#include "economy/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

void ExtraPack::awake() { mee = this; }

void ExtraPack::start() { loadPacks(); }

void ExtraPack::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void ExtraPack::loadPacks() {
  powerPacks = StoreManager::getBoosterArray();
  updatePowerpackText();
}

void ExtraPack::updatePowerpackText() {
  for (size_t i = 0; i < specialPacks_txt.size(); ++i) {
    engine::TextMesh* label = specialPacks_txt[i].get();
    if (!label) continue;
    // A label beyond the end of powerPacks counts as 0 and shows "+"; a count of 3 shows "3".
    const int n = i < powerPacks.size() ? powerPacks[i] : 0;
    label->text = n <= 0 ? "+" : std::to_string(n);
  }
}

void ExtraPack::colorbomb() {
  // 0 to the level's colour count inclusive: one more value than there are colours.
  ColorPowerNumber = engine::Random::range(0, TeskLevelParserXML::currentLevelVo().activeCandyNums + 1);
  engine::GameObject* icon = colorchangerPwr.get();
  // The drawn number may have no sprite; the icon then keeps its picture while ColorPowerNumber
  // still holds the new draw.
  if (!icon || ColorPowerNumber >= static_cast<int>(colorSprites.size())) return;
  if (auto* sprite = icon->getComponent<engine::SpriteRenderer>())
    sprite->sprite = colorSprites[static_cast<size_t>(ColorPowerNumber)];
}

void ExtraPack::resetStatics() {
  mee = nullptr;
  Switchfreely = false;
  powerPacks.assign(8, 0);
  ColorPowerNumber = 0;
}
