/*
 * Puts configured kind components on the piece manager and the panel manager. The name lists of
 * the kinds table are walked in order; each name is looked up in a map of makers, and the maker
 * adds the component and fills in its fields and skin names. The maps only answer lookups, so the
 * order of their entries does not matter. Skin names have to be those of the templates registered
 * in scenes/BoardTemplates.cpp, so a changed count here needs the same change there. Each call
 * runs the makers again, so a manager is meant to be passed once.
 */
#include "scenes/BoardKinds.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "kinds/BasicPanel.h"
#include "kinds/BeltPanel.h"
#include "kinds/BlockerPiece.h"
#include "kinds/BombPiece.h"
#include "kinds/ChocolatePanel.h"
#include "kinds/ClimbingPiece.h"
#include "kinds/ColorBlockerFive.h"
#include "kinds/ColorBlockerFour.h"
#include "kinds/ColorBlockerOne.h"
#include "kinds/ColorBlockerSix.h"
#include "kinds/ColorBlockerThree.h"
#include "kinds/ColorBlockerTwo.h"
#include "kinds/ColorChangerPanel.h"
#include "kinds/EmptyPanel.h"
#include "kinds/FrostPanel.h"
#include "kinds/GiftPiece.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/LockedPanel.h"
#include "kinds/MovingPanel.h"
#include "kinds/NormalPiece.h"
#include "kinds/Pell_charpiece.h"
#include "kinds/PortalA.h"
#include "kinds/PortalB.h"
#include "kinds/RainbowPiece.h"
#include "kinds/RockPanel.h"
#include "kinds/ShadedPanel.h"
#include "kinds/SpecialCharPiece.h"
#include "kinds/SpecialFive.h"
#include "kinds/SpecialSix.h"
#include "kinds/SurprisePiece.h"
#include "kinds/TimerBombPiece.h"
#include "kinds/TreasurePiece.h"
#include "kinds/VerticalPiece.h"
#include "kinds/aTemplate1.h"
#include "kinds/aTemplate2.h"
#include "kinds/bearRescue.h"
#include "kinds/dummyFrostPanel.h"

namespace scenes {
namespace {

// "name_0" .. "name_{n-1}".
std::vector<std::string> numbered(const std::string& name, int n) {
  std::vector<std::string> out;
  // numbered("frost", 3) gives frost_0, frost_1 and frost_2, the same form that addNumbered in
  // scenes/BoardTemplates.cpp registers. With n at zero or below the list is empty.
  for (int i = 0; i < n; ++i) out.push_back(name + "_" + std::to_string(i));
  return out;
}
// One template for every slot up to n, for kinds whose pooled pieces take a fixed slot.
std::vector<std::string> repeated(const std::string& name, int n) {
  // repeated("gift", 10) answers slots 0 to 9 with the one "gift" template. n must not be
  // negative, because the cast would turn it into a huge size.
  return std::vector<std::string>(static_cast<size_t>(n), name);
}

// A kind component with its scene values: the class defaults, then what `set` changes.
template <class Kind>
std::function<void(engine::GameObject*)> kind(std::function<void(Kind&)> set) {
  // The setter is copied into the maker, which stays in a static map long after this call has
  // returned.
  return [set](engine::GameObject* holder) {
    Kind* k = holder->addComponent<Kind>();
    // Decided at compile time, so a piece kind needs no defaultStrength member. It runs before
    // `set`, so an entry could still choose another strength; none below does, and every panel
    // made here starts at 1.
    if constexpr (std::is_base_of_v<PanelDefinition, Kind>) k->defaultStrength = 1;
    set(*k);
  };
}

using Maker = std::function<void(engine::GameObject*)>;

// The map is built on the first call and kept for the rest of the run. Its keys are views of
// string literals, which live as long as the program. A key must be spelled exactly as in
// kinds::pieceKindNames, or addInOrder won't find it.
const std::unordered_map<std::string_view, Maker>& pieceMakers() {
  // Line pieces and bombs keep the colour they formed in and match by it: a run that holds one destroys it,
  // which sets its power off. Colour bombs and six pieces have no colour of their own and never join a run;
  // goal and hazard pieces come from the level, not from matches.
  static const std::unordered_map<std::string_view, Maker> makers = {
      {"NormalPiece", kind<NormalPiece>([](auto& k) {
         k.scorePerCube = 2;
         // Nine colours, then the merge goal's looks: skin 9 the first stage (a colour-3 piece on merge
         // levels), 10 the second stage, 11 the collected piece and the merge goal's icon.
         k.skin = numbered("piece", 9);
         // Has to follow the assignment, which replaces the whole list. piece_0 to piece_8 take
         // indexes 0 to 8, so merge_0 lands on 9 and merge_2 on 11.
         for (const std::string& stage : numbered("merge", 3)) k.skin.push_back(stage);
       })},
      {"HorizontalPiece", kind<HorizontalPiece>([](auto& k) {
         k.isSpecial = false;
         k.scorePerCube = 4;
         // Six looks, indexes 0 to 5, as for the vertical piece and the bomb. NormalPiece runs to
         // 11, so an index that is good there can be past the end here.
         k.skin = numbered("hpiece", 6);
       })},
      {"VerticalPiece", kind<VerticalPiece>([](auto& k) {
         k.isSpecial = false;
         k.scorePerCube = 4;
         k.skin = numbered("vpiece", 6);
       })},
      {"BombPiece", kind<BombPiece>([](auto& k) {
         k.isSpecial = false;
         k.scorePerCube = 5;
         k.skin = numbered("bomb", 6);
       })},
      {"SpecialFive", kind<SpecialFive>([](auto& k) {
         k.isSpecial = true;
         k.scorePerCube = 6;
         k.skin = {"colorbomb"};
         // This is a template name too: "colorbomb_power" is registered at order 20, so it draws
         // over the pieces, which are at 10.
         k.FivepowerAnim = "colorbomb_power";
       })},
      {"SpecialSix", kind<SpecialSix>([](auto& k) {
         k.isSpecial = true;
         k.scorePerCube = 6;
         k.skin = {"sixpiece"};
       })},
      {"TreasurePiece", kind<TreasurePiece>([](auto& k) {
         k.createdByMatch = false;
         k.isSpecial = true;
         // Only this kind and SpecialCharPiece turn destruction off; the other pieces keep the
         // class default.
         k.isDestructible = false;
         k.skin = repeated("treasure", 8);
       })},
      {"Pell_charpiece", kind<Pell_charpiece>([](auto& k) {
         // Never in a colour run, but a power or a booster that reaches it takes it: it is collected.
         k.createdByMatch = false;
         k.isSpecial = true;
         // These templates, like those of ClimbingPiece, carry an Animator and a
         // climbingPieceAnimation besides the collider.
         k.skin = numbered("char", 4);
       })},
      {"TimerBombPiece", kind<TimerBombPiece>([](auto& k) {
         // isSpecial is left at the class default here and on RainbowPiece, while the other kinds
         // with createdByMatch off set it to true.
         k.createdByMatch = false;
         k.scorePerCube = 2;
         // Each of these templates has a CounterText child for the number, which no other piece
         // skin has.
         k.skin = numbered("timerbomb", 6);
       })},
      {"GiftPiece", kind<GiftPiece>([](auto& k) {
         k.createdByMatch = false;
         k.isSpecial = true;
         k.skin = repeated("gift", 10);
       })},
      {"SurprisePiece", kind<SurprisePiece>([](auto& k) {
         k.createdByMatch = false;
         k.isSpecial = true;
         k.skin = {"surprise"};
       })},
      {"BlockerPiece", kind<BlockerPiece>([](auto& k) {
         k.createdByMatch = false;
         k.isSpecial = true;
         k.skin = repeated("blocker", 11);
       })},
      {"RainbowPiece", kind<RainbowPiece>([](auto& k) {
         k.createdByMatch = false;
         k.scorePerCube = 2;
         k.skin = numbered("rainbow", 6);
       })},
      {"ClimbingPiece", kind<ClimbingPiece>([](auto& k) {
         k.createdByMatch = false;
         k.isSpecial = true;
         k.skin = numbered("climbing", 4);
       })},
      {"SpecialCharPiece", kind<SpecialCharPiece>([](auto& k) {
         k.createdByMatch = false;
         k.isSpecial = true;
         k.isDestructible = false;
         k.skin = {"specialchar"};
       })},
      {"aTemplate1", kind<aTemplate1>([](auto& k) {
         k.createdByMatch = false;
         // No skin is given, so the list stays as the class made it.
         k.isSpecial = true;
       })},
  };
  return makers;
}

// Works like pieceMakers, with keys from kinds::panelKindNames. `kind` has already set the
// strength when an entry's setter runs, so an entry needs to name one only to change it.
const std::unordered_map<std::string_view, Maker>& panelMakers() {
  // Obstacles that fill their cell keep no piece; frost and locks hold the piece under them.
  static const std::unordered_map<std::string_view, Maker> makers = {
      {"BasicPanel", kind<BasicPanel>([](auto& k) { k.hasNoSkin = true; })},
      {"EmptyPanel", kind<EmptyPanel>([](auto& k) {
         k.hasStartingPiece = false;
         // The one kind here that also goes without the default panel.
         k.hasDefaultPanel = false;
         k.hasNoSkin = true;
       })},
      {"FrostPanel", kind<FrostPanel>([](auto& k) {
         // Goes together with the template's order: frost skins are registered at 20 and pieces at
         // 10, so the picture covers the piece. LockedPanel and dummyFrostPanel pair the flag with
         // front templates in the same way.
         k.isInFront = true;
         k.skin = numbered("frost", 3);
       })},
      {"LockedPanel", kind<LockedPanel>([](auto& k) {
         k.isInFront = true;
         k.skin = numbered("lock", 2);
       })},
      {"RockPanel", kind<RockPanel>([](auto& k) {
         // The skins of this kind, of the colour blockers and of chocolate are registered at order
         // 5, behind the pieces.
         k.hasStartingPiece = false;
         k.skin = numbered("rock", 3);
       })},
      {"ShadedPanel", kind<ShadedPanel>([](auto& k) { k.skin = numbered("shaded", 2); })},
      {"BeltPanel", kind<BeltPanel>([](auto& k) { k.skin = {"belt"}; })},
      {"MovingPanel", kind<MovingPanel>([](auto& k) { k.skin = {"moving"}; })},
      {"dummyFrostPanel", kind<dummyFrostPanel>([](auto& k) {
         k.isInFront = true;
         k.skin = numbered("bear", 2);
       })},
      {"ColorBlockerOne", kind<ColorBlockerOne>([](auto& k) {
         k.hasStartingPiece = false;
         // The template's number is one lower than the kind's: ColorBlockerOne takes
         // colorblocker_0 and ColorBlockerSix takes colorblocker_5, the last of the six
         // registered.
         k.skin = {"colorblocker_0"};
       })},
      {"ColorBlockerTwo", kind<ColorBlockerTwo>([](auto& k) {
         k.hasStartingPiece = false;
         k.skin = {"colorblocker_1"};
       })},
      {"ColorBlockerThree", kind<ColorBlockerThree>([](auto& k) {
         k.hasStartingPiece = false;
         k.skin = {"colorblocker_2"};
       })},
      {"ColorBlockerFour", kind<ColorBlockerFour>([](auto& k) {
         k.hasStartingPiece = false;
         k.skin = {"colorblocker_3"};
       })},
      {"ColorBlockerFive", kind<ColorBlockerFive>([](auto& k) {
         k.hasStartingPiece = false;
         k.skin = {"colorblocker_4"};
       })},
      {"ColorBlockerSix", kind<ColorBlockerSix>([](auto& k) {
         k.hasStartingPiece = false;
         k.skin = {"colorblocker_5"};
       })},
      {"ChocolatePanel", kind<ChocolatePanel>([](auto& k) {
         k.hasStartingPiece = false;
         k.skin = numbered("chocolate", 2);
       })},
      {"ColorChangerPanel", kind<ColorChangerPanel>([](auto& k) { k.skin = {"colorchanger"}; })},
      {"bearRescue", kind<bearRescue>([](auto& k) { k.skin = {"bearrescue"}; })},
      {"PortalA", kind<PortalA>([](auto& k) { k.skin = {"portal_a"}; })},
      {"PortalB", kind<PortalB>([](auto& k) { k.skin = {"portal_b"}; })},
      {"aTemplate2", kind<aTemplate2>([](auto& k) { k.hasNoSkin = true; })},
  };
  return makers;
}

// N comes from the table's array, so the piece and panel lists can differ in length and still
// share this code.
template <size_t N>
void addInOrder(engine::GameObject* holder, const std::array<std::string_view, N>& names,
                const std::unordered_map<std::string_view, Maker>& makers) {
  // Without a holder nothing is added and nothing is logged.
  if (!holder) return;
  for (std::string_view name : names) {
    auto it = makers.find(name);
    if (it == makers.end()) {
      // A table name without a maker leaves no placeholder: the components after it sit one place
      // earlier than their names in the table. A maker whose name is not in the table is not run
      // at all.
      engine::log::error("no kind component for " + std::string(name));
      continue;
    }
    it->second(holder);
  }
}

}  // namespace

void addPieceKinds(engine::GameObject* pieceManager) { addInOrder(pieceManager, kinds::pieceKindNames, pieceMakers()); }

void addPanelKinds(engine::GameObject* panelManager) { addInOrder(panelManager, kinds::panelKindNames, panelMakers()); }

}  // namespace scenes
