#pragma once
// The eight in-level boosters in one table: identifier, index of the live counts, the strip's enabled flag,
// the achievement counter a use raises, the strip slot that offers it (the popups' index) and its pack
// price. The board, the strip's buttons and the popups all read it.
#include <array>
#include <string>

namespace boosters {

struct Booster {
  const std::string* id;
  int index;      // entry of ExtraPack::powerPacks
  bool* enabled;  // BoosterStrip's flag: usable in this level
  int counter;    // entry of GSConfig::objCollectList, -1 none
  int slot;       // strip slot 0..4 for the popups, -1 for the boosters the strip never offers
  bool (*pay)();  // takes the price of a pack of three; false when the coins are short
};

const std::array<Booster, 8>& all();
// The booster with that identifier, or null ("None", the empty text, anything else).
const Booster* byId(const std::string& id);
const Booster* byIndex(int index);
const Booster* bySlot(int slot);
// The strip offers it in this level and its live count is above 0.
bool available(const Booster& b);

}  // namespace boosters
