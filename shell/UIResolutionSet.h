#pragma once
// The aspect fitter: how much wider the screen is than the design, for positions placed at design width.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UIResolutionSet : public engine::Component {
 public:
  // Screen aspect over design aspect; 0 until a fitter has run.
  static inline float Multiplier = 0;
  static inline bool isDefaultResolution = false;

  static float newPosX(float x) { return x * Multiplier; }
  static float newScaleValue(float v) { return v * Multiplier; }

  // Design resolution (width, height).
  engine::Vector2 DefaultRes{720, 1280};
  float currentAspectRatio = 0;
  float defaultAspectRatio = 0;

  void awake() override;
};
