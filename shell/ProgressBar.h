#pragma once
// The loading screen's progress bar: follows a scene load each frame. The bar image slides from where it
// was placed towards x 0 as the load goes on, and the text shows the whole percent.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
struct AsyncOperation;
}  // namespace engine

class ProgressBar : public engine::Component {
 public:
  // The one of the scene: set when it wakes, else found by type on first use; null when there is none.
  static ProgressBar* Instance();

  // The scene load the bar follows; none, and the bar stays where it is.
  std::shared_ptr<engine::AsyncOperation> AsyncOperationObj;
  engine::Ref<engine::GameObject> ProgressBarImage;
  engine::Ref<engine::Text> ProgressStatusText;
  // Where the scene placed the bar image, and how far it is from x 0 (read before the bar first moves).
  engine::Vector3 defaultProgressBarPos;
  float distanceProgressbar = 0;

  // The shown part of the load: a load is called done a little before it reports its end (1.15 x progress,
  // at most 1; never below 0).
  static float shownFraction(float progress);
  // The whole percent of the shown part followed by "%": "46%".
  static std::string percentText(float fraction);
  // Where the bar sits for a shown part: from startX towards 0 by fraction x |startX|.
  static float barX(float startX, float fraction);

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void resetStatics() { instance_ = nullptr; }

 private:
  void show(float fraction);

  bool hasStart_ = false;
  static inline engine::Ref<ProgressBar> instance_;
};
