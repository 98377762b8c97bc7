#pragma once
// The progress merge: once the whole backend data of the player has arrived in the mirror, the device's
// unlocked level, stars and best scores and the backend's are combined, each side ending with the better
// of the two, and the level map (when showing) redraws. One merge per full read.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GetPlayFabData : public engine::Component {
 public:
  // Score keys per upload.
  static constexpr size_t kBatch = 10;

  static GetPlayFabData* Instance();

  // Set by the full read's answer; the next frame step clears it and merges.
  bool GotDataWithFB = false;

  void update() override;
  void SetDataPlayFabToLocal();
  // The unlocked level (raised on either side to the larger), then the best scores of every level below
  // it (each side raised to the larger), uploaded in batches of ten.
  void SetLevelsData();
  // Per level the larger star digit of the two texts, TotalLevels long, stored and uploaded.
  void SetStarsData();
  // Makes the best-score array at least `count` entries long (and TotalLevels).
  static void CheckHighScoresLength(int count = 0);
  // The per-digit maximum of two star texts, `length` characters; characters other than 0-3 count as 0.
  static std::string mergedStars(const std::string& local, const std::string& remote, size_t length);

  void awake() override;
  void onDestroy() override;
  static void resetStatics();

 private:
  static inline engine::Ref<GetPlayFabData> instance_;
};
