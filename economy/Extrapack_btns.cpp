/*
 * Keeps the armed state of the boosters in statics. start() and resetStatics() put back both the
 * flags and the selection, while the two clearing methods leave selectedPowerIs to their caller.
 */
#include "economy/Extrapack_btns.h"

#include "economy/BoosterStrip.h"
#include "economy/ExtraPack.h"

void Extrapack_btns::start() {
  clickcount.assign(8, 0);
  selectedPowerIs = "None";
}

void Extrapack_btns::clearSelections() {
  if (BoosterStrip* strip = BoosterStrip::obj.get()) strip->HiLightDownToNorm();
  clickcount.assign(8, 0);
}

void Extrapack_btns::commonCodeForPowerUps() {
  if (BoosterStrip* strip = BoosterStrip::obj.get()) strip->HiLightDownToNorm();
  if (ExtraPack* pack = ExtraPack::mee.get()) pack->updatePowerpackText();
  clearSelections();
}

void Extrapack_btns::resetStatics() {
  selectedPowerIs = "None";
  clickcount.assign(8, 0);
  powerOnpanel = "None";
}
