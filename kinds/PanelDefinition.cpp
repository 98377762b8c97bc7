/*
 * Gives panel kinds their default behaviour: a hit plays effects and costs one durability, a
 * splash does nothing and the board hooks are empty. When a panel is destroyed, statistics are
 * counted and, for locks and shaded panels, the remaining counts go down. A tap with the lollipop
 * armed runs in two stages: the kind is asked whether a hit would count, then a booster is spent,
 * the hammer plays and PanelForceApply delivers the splash after a delay.
 */
#include "kinds/PanelDefinition.h"

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/PieceTracker.h"
#include "board/TeskLevelParserXML.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/counts/StoreManager.h"
#include "effects/CustomAnimations.h"
#include "effects/LolipopAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/FrostPanel.h"
#include "kinds/KindsTable.h"
#include "kinds/LockedPanel.h"
#include "kinds/RockPanel.h"
#include "kinds/ShadedPanel.h"
#include "kinds/dummyFrostPanel.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/ListenerClass.h"
#include "shell/services/ZorbEvents.h"
#include "social/services/PlayCounters.h"

namespace {

// The level record's per-board count of the board in play; grown when a list missed its reset.
int& boardCount(std::vector<int>& list) {
  // Boards are stored one slot further on: ActiveBoard 0 uses slot 1, and a shorter list is grown
  // with zeros. The returned reference is valid only until the list is resized again.
  const size_t at = static_cast<size_t>(MultiGameManager::ActiveBoard + 1);
  if (list.size() <= at) list.resize(at + 1, 0);
  return list[at];
}

void showTotal(const engine::Ref<engine::TextMesh>& text, int total) {
  if (engine::TextMesh* t = text.get()) t->text = std::to_string(total);
}

void countStatistic(PanelDefinition& kind) {
  auto& counters = PlayCounters::objCollectList;
  auto bump = [&](size_t i) {
    if (i < counters.size()) ++counters[i];
  };
  // The tests go by type, so classes derived from these kinds count too. A slot the list lacks is
  // skipped.
  if (dynamic_cast<FrostPanel*>(&kind)) bump(10);
  if (dynamic_cast<LockedPanel*>(&kind)) bump(11);
  if (dynamic_cast<RockPanel*>(&kind)) bump(12);
  if (dynamic_cast<ShadedPanel*>(&kind)) bump(13);
  if (dynamic_cast<dummyFrostPanel*>(&kind)) bump(17);
  PlayCounters::storeObjCollectList();
}

}  // namespace

bool PanelDefinition::gotHit(BoardPanel& bp) {
  playAudioVisuals(bp);
  // Only the durability changes here; this method does not remove a panel that has reached zero.
  bp.durability -= 1;
  return true;
}

void PanelDefinition::onGameStart(Board&) {}
void PanelDefinition::onPanelCreate(BoardPanel&) {}
void PanelDefinition::onPlayerMove(BoardPanel&) {}
void PanelDefinition::onBoardStabilize(BoardPanel&) {}
bool PanelDefinition::splashDamage(BoardPanel&) { return false; }

void PanelDefinition::onPanelDestroy(BoardPanel&) {
  // Comes before the manager check, so the statistic is counted even without a board.
  countStatistic(*this);
  GameManager* g = BrixUtils::gm.get();
  if (!g) return;
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  WinningConditions* goals = WinningConditions::obj.get();
  if (this == g->panelType(kinds::kLockedPanel)) {
    // The board's count guards the level total: with 2 locks here and 5 in total, a break leaves 1
    // and 4; with 0 here, neither number moves.
    if (int& locks = boardCount(vo.lockCount); locks >= 1) {
      --locks;
      --WinningConditions::TotalLocks;
      if (goals) {
        showTotal(goals->LockCountText, WinningConditions::TotalLocks);
        if (WinningConditions::TotalLocks <= 0) BoardPanel::goalIconLeaves(goals->LockCountText.get());
      }
    }
  } else if (this == g->panelType(kinds::kShadedPanel)) {
    if (int& shaded = boardCount(vo.ShaddedpanelCount); shaded >= 1) {
      --shaded;
      --WinningConditions::TotalShadedPanels;
      if (goals) showTotal(goals->ShadedPanelText, WinningConditions::TotalShadedPanels);
    }
  }
}

void PanelDefinition::onPanelClicked(BoardPanel& bp) {
  const std::string& armed = Extrapack_btns::selectedPowerIs;
  if (armed == StoreManager::LOLYPOP) {
    // Ask the kind whether the hammer would hit, without hitting yet.
    LolipopAnim::LolyPopInActive = true;
    // Kinds whose splash returns false, the default, keep the lollipop armed and unspent.
    if (splashDamage(bp)) {
      // Lowered before anything else, so that the delayed splash from PanelForceApply is a real
      // hit and not another question.
      LolipopAnim::LolyPopInActive = false;
      auto& packs = ExtraPack::powerPacks;
      Board* tapped = bp.cell();
      // A touch on this cell reserved a lollipop already: the panel takes that one, and the piece's
      // application finds nothing left to apply. Otherwise one is taken here, unless another booster
      // application is under way.
      const bool reservedHere = tapped && PieceTracker::takeReservation(0, tapped->arrayRef);
      // The order matters: takeOne spends a lollipop, so it runs only when this cell had no
      // reservation and no other one is pending.
      if (reservedHere || (!PieceTracker::reserved() && ExtraPack::takeOne(0))) {
        StoreManager::saveBoosterArray(packs);
        ListenerClass::sendEventTypeOf(ZorbEvents::POWERUP_BUY_STATUS, StoreManager::LOLYPOP);
        if (packs[0] <= 0)
          if (ExtraPack* extra = ExtraPack::mee.get(); extra && !extra->specialPacks_txt.empty())
            if (engine::TextMesh* label = extra->specialPacks_txt[0].get()) label->text = "+";
        // armed refers to this same string and changes with it; that does no harm, as the branch
        // is already chosen.
        Extrapack_btns::selectedPowerIs = "None";
        if (BoosterStrip* strip = BoosterStrip::obj.get()) strip->HiLightDownToNorm();
        // Set before PlayAnim, which needs the spot to strike: the piece's position if the cell
        // holds one, otherwise the cell's own.
        if (Board* cell = bp.cell()) pannelposi = cell->piece() ? cell->piece()->position : cell->position;
        if (Board* cell = bp.cell(); cell && cell->panel) startRoutine(PanelForceApply(cell->panel));
        if (LolipopAnim* hammer = LolipopAnim::Instance()) hammer->PlayAnim(pannelposi);
      }
    }
    LolipopAnim::LolyPopInActive = false;
  } else if (armed == StoreManager::ROCKET_H || armed == StoreManager::ROCKET_V ||
             armed == StoreManager::CHOCO_PLUS_PWR) {
    engine::log::info("panel tapped with " + armed + " armed: the panel is not touched");
  }
}

void PanelDefinition::lollyPopAnim() {
  BoosterStrip* strip = BoosterStrip::obj.get();
  engine::GameObject* hammer = strip ? strip->lolipopanim.get() : nullptr;
  if (!hammer) return;
  hammer->setActive(true);
  // Back to normal size first, so that each showing grows from 1 to 2 and not from where the last
  // one ended.
  hammer->transform()->setLocalScale({1, 1, 1});
  engine::TweenEngine::scale(hammer, {2, 2, 1}, 0.5f).setAxes(true, true, false);
  hammer->transform()->setPosition(pannelposi);
}

engine::Routine PanelDefinition::PanelForceApply(std::weak_ptr<BoardPanel> bp) {
  co_await engine::wait(1.8f);
  // The routine holds only a weak reference, so a panel that went away during the wait is neither
  // kept alive nor hit.
  if (auto panel = bp.lock()) panel->splashDamage();
}

void PanelDefinition::playHitEffects(BoardPanel& bp, InGameSounds sound, animType effect, int slotNum) {
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(sound);
  Board* cell = bp.cell();
  GameManager* g = cell ? cell->gm.get() : nullptr;
  // The sound needs no board, but the animation is skipped when the cell, its manager or the
  // animation script is absent.
  if (g && g->animScript) g->animScript->doAnim(effect, cell->arrayRef[0], cell->arrayRef[1], slotNum);
}
