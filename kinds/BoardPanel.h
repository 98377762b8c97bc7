#pragma once
// The panel layer of one cell: its kind, the durability left, and its visuals (a front skin over the piece
// or a back skin under it, and the floor tile). It forwards the cell flags and the hit and splash hooks to
// the kind, and when a hit or splash breaks it, counts the goal and turns the cell into the basic panel.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine
class Board;
class PanelDefinition;

class BoardPanel {
 public:
  static inline const std::string panelPoolName = "Panels";

  BoardPanel(PanelDefinition* newDefinition, int strength, std::weak_ptr<Board> myMaster);
  BoardPanel(const BoardPanel&) = delete;
  BoardPanel& operator=(const BoardPanel&) = delete;

  // Hits left: intact while 0 or more.
  int32_t durability = 0;
  engine::Ref<PanelDefinition> pnd;
  engine::Ref<engine::GameObject> backPanel;
  engine::Ref<engine::GameObject> frontPanel;
  engine::Ref<engine::GameObject> defaultPanel;
  engine::Ref<engine::GameObject> BorderPanel;

  // The owning cell, or null. Read many times a frame by the match checks: a check that the link holds
  // costs a load, where locking it costs two atomic updates.
  Board* cell() const { return master_.expired() ? nullptr : masterCell_; }
  void setMaster(const std::weak_ptr<Board>& cell);

  void setStrength(int strength);
  void setType(PanelDefinition* newDefinition, int strength);
  void initPanels();
  void createPanels();
  void destroyPanels();
  void createFrontPanel();
  void createBackPanel();
  void createDefaultPanel();
  void attachPanelScript();
  void onPanelCreate();
  void onPanelDestroy();

  bool gotHit();
  bool splashDamage(int slotNum);
  bool splashDamage();

  bool allowsGravity();
  bool isMatchable();
  bool isSwitchable();
  bool isDestructible();
  bool isStealable();
  bool isFillable();
  bool isSolid();

  // The skin a durability shows: the last one when the panel has more durability than skins.
  static int skinIndex(int skinCount, int durability);
  // A goal icon leaves its place once its goal is met: the icon is the object with the bobbing component on
  // the counter text or above it; only while that component is enabled.
  static void goalIconLeaves(engine::TextMesh* counterText, const char* logLine = nullptr);
  // One goal's count for a break: the board's count, the level total and its text; the icon leaves at zero.
  // False when the board counts no more of that goal (nothing changes then).
  static bool countGoal(int& boardCount, int& total, const engine::Ref<engine::TextMesh>& text,
                        const char* leaveLog);

 private:
  // Makes a visual from a template at the cell, fitted, pushed along the depth axis by zOffset.
  engine::GameObject* makeVisual(const std::string& templateName, float depthPerScale, float fixedDepth);
  void releaseVisual(engine::Ref<engine::GameObject>& visual);
  // The goal count of a broken rock, frost, colour blocker or chocolate.
  void countBrokenGoal();
  int kindIndex() const;

 private:
  std::weak_ptr<Board> master_;
  Board* masterCell_ = nullptr;  // what master_ points to, while it lives
};
