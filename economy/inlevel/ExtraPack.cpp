/*
 * Keeps the level's counts in a static vector, while the labels belong to the component registered
 * in mee. start replaces the counts with the stored ones; takeOne and giveOne then change only the
 * vector, so a caller must refresh the label and save the counts itself.
 */
#include "economy/inlevel/ExtraPack.h"

#include <algorithm>

#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

void ExtraPack::awake() { mee = this; }

void ExtraPack::start() { loadPacks(); }

void ExtraPack::onDestroy() {
  // Clears mee only while it still points here, so a newer instance that has already registered is
  // kept.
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
    // The loaded array may be shorter than the label list; a label without a count shows "+".
    const int n = i < powerPacks.size() ? powerPacks[i] : 0;
    label->text = n <= 0 ? "+" : std::to_string(n);
  }
}

namespace {
bool inCounts(int index) { return index >= 0 && index < static_cast<int>(ExtraPack::powerPacks.size()); }
}  // namespace

int ExtraPack::count(int index) { return inCounts(index) ? powerPacks[static_cast<size_t>(index)] : 0; }

bool ExtraPack::takeOne(int index) {
  // count gives 0 for an index outside the vector, so this one test also guards the subscript
  // below.
  if (count(index) <= 0) return false;
  powerPacks[static_cast<size_t>(index)] -= 1;
  return true;
}

void ExtraPack::giveOne(int index) {
  // A negative count is raised to 0 first: -2 becomes 1, not -1.
  if (inCounts(index)) powerPacks[static_cast<size_t>(index)] = std::max(0, powerPacks[static_cast<size_t>(index)]) + 1;
}

void ExtraPack::showCount(int index) {
  ExtraPack* pack = mee.get();
  if (!pack || index < 0 || index >= static_cast<int>(pack->specialPacks_txt.size())) return;
  if (engine::TextMesh* label = pack->specialPacks_txt[static_cast<size_t>(index)].get())
    label->text = count(index) <= 0 ? "+" : std::to_string(count(index));
}

void ExtraPack::colorbomb() {
  // Only the level's own colours: a slot past them would paint pieces with a colour the level never spawns.
  ColorPowerNumber = engine::Random::range(0, std::max(1, TeskLevelParserXML::currentLevelVo().activeCandyNums));
  engine::GameObject* icon = colorchangerPwr.get();
  // The drawn colour stays in force even when the button has no icon or sprite to show it.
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
