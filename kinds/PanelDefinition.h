#pragma once
// The abstract panel kind. One component on the board's panel manager serves every cell of its kind; what
// differs from cell to cell (durability, visuals) lives in the cell's BoardPanel.
#include <memory>
#include <string>
#include <vector>

#include "effects/CustomAnimations.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "kinds/PanelFlags.h"
#include "shell/services/AudioClipManager.h"

class Board;
class BoardPanel;

class PanelDefinition : public engine::Component {
 public:
  explicit PanelDefinition(kinds::PanelFlags flags) : flags_(flags) {}

  // Scene data.
  bool isInFront = false;
  bool hasStartingPiece = true;
  bool hasDefaultPanel = true;
  bool hasNoSkin = false;
  int defaultStrength = 0;
  bool IsJustCreated = false;
  // Template names of the panel's visuals, by durability.
  std::vector<std::string> skin;
  // Where the last lollipop hit lands.
  engine::Vector3 pannelposi;

  // A direct hit: the default plays the effects and takes one durability point.
  virtual bool gotHit(BoardPanel& bp);
  virtual void onGameStart(Board& board);
  virtual void onPanelCreate(BoardPanel& bp);
  // The panel stops being of this kind: statistics and the lock and shaded goals.
  virtual void onPanelDestroy(BoardPanel& bp);
  // A tap on the cell: the lollipop booster, when armed.
  virtual void onPanelClicked(BoardPanel& bp);
  virtual void onPlayerMove(BoardPanel& bp);
  virtual void onBoardStabilize(BoardPanel& bp);
  // A match next to the cell; true when the panel takes it.
  virtual bool splashDamage(BoardPanel& bp);

  // The seven cell flags, read from the kind's flags value; gravity alone may depend on the board.
  virtual bool allowsGravity(BoardPanel&) { return has(kinds::kAllowsGravity); }
  bool isMatchable(BoardPanel&) const { return has(kinds::kMatchable); }
  bool isSwitchable(BoardPanel&) const { return has(kinds::kSwitchable); }
  bool isDestructible(BoardPanel&) const { return has(kinds::kDestructible); }
  bool isStealable(BoardPanel&) const { return has(kinds::kStealable); }
  bool isFillable(BoardPanel&) const { return has(kinds::kFillable); }
  bool isSolid(BoardPanel&) const { return has(kinds::kSolid); }
  // The sound and board effect of a hit.
  virtual void playAudioVisuals(BoardPanel& bp) = 0;

  // Shows the booster strip's hammer at the last lollipop hit.
  void lollyPopAnim();
  // The lollipop's own splash, 1.8 s after the tap.
  engine::Routine PanelForceApply(std::weak_ptr<BoardPanel> bp);

 protected:
  bool has(kinds::PanelFlag flag) const { return (flags_ & flag) != 0; }
  // The hit effects most kinds share: a sound, then the board effect at the cell.
  static void playHitEffects(BoardPanel& bp, InGameSounds sound, animType effect, int slotNum = -1);

 private:
  kinds::PanelFlags flags_;
};
