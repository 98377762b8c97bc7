#pragma once
// Play-time gifts: a table of gifts, each the minutes of play it needs and the coins it pays. A ring fills
// as the minutes pass; when it is full a pulsing claim button pays the gift and the next one begins. The
// counts live in the preferences; the table is the configuration's when it gives one that reads.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/services/GameFlags.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PlayTimeGift : public engine::Component {
 public:
  static inline const std::string GIFTS_WON = "giftswon";
  static inline const std::string PLAY_TIME = "playtime";
  static inline const std::string TOTAL_PLAY_TIME = "totalplaytime";
  static inline const std::string& kDefaultGifts = GameFlags::kDefaultGifts;
  static inline const std::string kClaimToast = "Claim Successfull..!";

  struct Gift {
    float minutes = 0;
    int coins = 0;
    bool operator==(const Gift&) const = default;
  };

  // The table; the configuration document replaces it.
  static inline std::string& totalGiftsString = GameFlags::totalGiftsString;
  static inline engine::Ref<PlayTimeGift> mee;
  static inline float currentTimePlayGiftTime = 60;
  static inline int currentTimePlayGiftCoins = 10;
  // The current gift is ready and not claimed yet; kept across scenes.
  static inline bool claimingInProcess = false;

  // "minutes_coins#..." into gifts; nullopt when an entry is not two numbers joined by "_" (whole coins,
  // minutes above zero).
  static std::optional<std::vector<Gift>> parseGifts(const std::string& table);
  // The table in force: the set one, or the default when the set one does not read.
  static std::vector<Gift> gifts();

  // Scene references: the ring, its background, the label, the claim button and the minutes label.
  engine::Ref<engine::Image> circlImg;
  engine::Ref<engine::GameObject> circlImgBG;
  engine::Ref<engine::Text> myText;
  engine::Ref<engine::GameObject> claimNowButton;
  engine::Ref<engine::Text> totalTimeMinsText;

  std::vector<Gift> allGiftsAry;

  PlayTimeGift();

  void updateMe();
  // Pays the ready gift; true when it paid (a claim with no gift ready pays nothing).
  bool ClaimClicked();
  void removeMe();

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void claimButton() { ClaimClicked(); }
  void takeGift(int index);
};
