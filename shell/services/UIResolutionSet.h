#pragma once
// Screen-aspect fitting. The scenes are laid out for one design aspect; the aspect fitter works out how much
// wider (or narrower) the screen is (Multiplier, shared by the whole app) and stretches a list of objects by
// it. Code that places objects at design positions passes them through newPosX and newScaleValue.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

enum class TransformProperty { POSITION = 0, ROTATION = 1, SCALE = 2 };
enum class Direction { X = 0, Y = 1, Z = 2, XY = 3, YZ = 4, XZ = 5, XYZ = 6 };

// One object to fit: what (world position, local Euler angles or local scale), which components, and the
// damping k of the stretch (each component v becomes about v x (Multiplier - k)).
struct ObjectCustom {
  engine::Ref<engine::GameObject> MainObject;
  TransformProperty transformPropery = TransformProperty::POSITION;
  Direction direction = Direction::X;
  float Multiply = 0;
};

class UIResolutionSet : public engine::Component {
 public:
  // Screen aspect over design aspect; 0 until a fitter has run.
  static inline float Multiplier = 0;
  static inline bool isDefaultResolution = false;

  static float newPosX(float x) { return x * Multiplier; }
  static float newScaleValue(float v) { return v * Multiplier; }
  static engine::Vector3 checkScale(engine::Vector3 scale) { return {scale.x * Multiplier, scale.y * Multiplier, scale.z}; }
  static engine::Vector3 checkPosition(engine::Vector3 position) { return position; }
  // Rounded to three decimals, ties to even.
  static float round3(float v);
  // One component fitted: t = v x M, then t - k x t / M.
  static float fitted(float v, float k);

  engine::Ref<engine::Camera> UICamera;
  // Design resolution (width, height).
  engine::Vector2 DefaultRes{720, 1280};
  std::vector<ObjectCustom> UIObjects;
  float screenHeight = 0, screenWidth = 0;
  float currentAspectRatio = 0;
  float defaultAspectRatio = 0;

  void awake() override;
  // A screen whose shape changed (a resized window) gives the app a new multiplier for what is placed
  // from then on; objects already fitted stay as they are.
  void update() override;
  void checkResolution(const ObjectCustom& record);

 private:
  bool measure();
  void fitComponent(engine::GameObject* g, TransformProperty what, int axis, float k);
  float measuredAspect_ = 0;
};
