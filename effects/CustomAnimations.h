#pragma once
// The board's effect spawner, a component of the board object: shows the effect of a kind at a cell, from
// the pool "Particles" when the board pools (returned to it after the kind's time) or as a copy. Templates
// are named (engine templates); a missing template spawns nothing. Fire and forget: every effect ends by
// its kind's time or by the lifetime script its template carries. The spawner keeps a census of the
// effects it made so a soak can tell that none outlives its lifetime.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
class GameManager;

enum class animType : int {
  GLOBALDESTROY = 0,
  NOMOREMOVES = 1,
  ARROWH = 2,
  ARROWV = 3,
  ARROWVH = 4,
  ARROWTX = 5,
  STAR = 6,
  RAINBOW = 7,
  BOMB = 8,
  ARROWTRBL = 9,
  ARROWTLBR = 10,
  ROCKHIT = 11,
  LOCKHIT = 12,
  ICEHIT = 13,
  SHADEHIT = 14,
  CONVERTSPEC = 15,
  TREASURECOLLECTED = 16,
  FINDKEY = 17,
  COLORBLOCKER = 18,
  CHOCLATEHIT = 19,
  GIFT = 20,
  SURPRISE = 21,
  BLOCKERPIECE = 22,
  timerBomb = 23,
};

class CustomAnimations : public engine::Component {
 public:
  static inline const std::string animPoolName = "Particles";

  // The spawner made last; else the first found in the scene.
  static CustomAnimations* Instance();

  // Whether effects come from the pool (the board's pooling setting).
  bool usePooling = false;
  // Where cell [x, y] is in the world; the board sets it. Without it a cell sits at (x, y, 0).
  std::function<engine::Vector3(int x, int y)> cellPosition;

  // Effect templates by name; empty for none.
  std::string PieceDestroyEffect;
  std::vector<std::string> PieceDestroyEffects;
  std::vector<std::string> LTDestroyEffects;
  std::string noMoreMoves;
  std::string horizontalAnim;
  std::string verticalAnim;
  std::string starAnim;
  std::string rainbowAnim;
  std::string bombAnim;
  std::string rockAnim;
  std::string lockAnim;
  std::string iceAnim;
  std::string shadedAnim;
  std::string convertingAnim;
  std::string treasureCollectedAnim;
  std::string FindKeyAnim;
  std::vector<std::string> ColorBlockerAnims;
  std::string ChocolateAnim;
  std::string GiftAnim;
  std::string SurpriseAnim;
  std::string BlockerPieceAnim;
  std::string timerBombAnim;
  // Live scene objects: the free swap's hand pointer and the shuffle's rotator.
  engine::Ref<engine::GameObject> HandPower;
  engine::Ref<engine::GameObject> ShuffleRotator;
  engine::Vector3 defaultHandPos;
  // The board manager on the same object.
  engine::Ref<GameManager> gm;

  CustomAnimations();

  // A board copied from the template has no scene objects of its own: it shares the first board's hand
  // pointer and shuffle wheel.
  void takeSceneValues(const CustomAnimations& from);

  // The effect of kind at cell [x, y]; slotNum is the colour variant, -1 for none. Returns the effect
  // object for the caller to look at this frame, or null when nothing was shown.
  engine::GameObject* doAnim(animType kind, int x, int y, int slotNum);
  engine::GameObject* doAnim(animType kind, const std::array<int, 2>& cell, int slotNum);
  engine::GameObject* doAnim(animType kind, const std::vector<int>& cell, int slotNum);
  // The free swap's hand: from `from` to `to` in 0.5 s, back home 0.55 s after the start.
  engine::Routine HandAnimSwitchFree(engine::Vector3 from, engine::Vector3 to);
  // Returns a pooled effect to "Particles" after waitTime seconds.
  engine::Routine DeSpawn(engine::Ref<engine::GameObject> transformParticle, float waitTime);

  // The census: effects made by any spawner that are still shown, and those shown past their end.
  struct Census {
    size_t live = 0;
    std::vector<std::string> overdue;  // "name (kind k) shown s seconds past its end"
  };
  // An effect whose end nothing sets counts as ending kUnboundedEffectSeconds after it was shown.
  static constexpr float kUnboundedEffectSeconds = 10;
  static Census census(double graceSeconds);
  static void resetStatics();

  void awake() override;
  void onDestroy() override;

 private:
  engine::Vector3 cellAt(int x, int y) const;
  // Shows a template at pos: pooled (returned after life seconds when life > 0) or as a copy.
  engine::GameObject* show(const std::string& name, engine::Vector3 pos, float life);
  engine::GameObject* showSlot(const std::vector<std::string>& list, int slot, engine::Vector3 pos, float life);
  engine::GameObject* findKey(engine::Vector3 pos);
  engine::GameObject* noMoreMovesBanner();
  engine::GameObject* crossBeams(int x, int y);
  // The place and turn a template is built with (learnt once from a throwaway copy).
  std::pair<engine::Vector3, engine::Vector3> templatePlace(const std::string& name);
  void track(engine::GameObject* effect, animType kind, float life);

  std::vector<std::pair<std::string, std::pair<engine::Vector3, engine::Vector3>>> places_;
  animType current_ = animType::GLOBALDESTROY;
  struct Tracked {
    engine::Ref<engine::GameObject> effect;
    animType kind;
    double shown;
    double ends;
  };
  static inline std::vector<Tracked> tracked_;

  static inline engine::Ref<CustomAnimations> instance_;
};
