#pragma once
// The friend-beaten page: after a win that passed friends' scores, it shows the player beside up to three
// beaten friends and sends the first one a notice through the push relay; closing it leaves for the map.
// It opens over the level-complete page, which holds the popup mark already, so it leaves the mark alone.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/Http.h"
#include "shell/services/Popup.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ResultPage;

class LcFBShare : public Popup {
 public:
  static inline const std::string kRelayPath = "/mobilegames/pushwoosh_mellowmereu5.php";
  // A slot whose score text is shorter than this holds the "--" placeholder: no friend there.
  static constexpr size_t kShortestScore = 3;
  static constexpr float kTwoEmptyY = -80;
  static constexpr float kOneEmptyY = -40;

  // One slot's content: score text, name, picture (a sprite; empty keeps what the image shows).
  struct Slot {
    std::string score;
    std::string name;
    std::string picture;
  };

  // The relay's address (https only) and its key, sent as the header X-Relay-Key; both settings
  // (MATCH3_PUSH_RELAY_URL, MATCH3_PUSH_RELAY_KEY). With no address the web stand-in takes the notice.
  static inline std::string relayAddress;
  static inline std::string relayKey;
  static void readSettings();

  // Scene references.
  engine::Ref<engine::Image> MyProfilepic, FrndProfilepic, FrndProfilepic2, FrndProfilepic3;
  engine::Ref<engine::Text> MyscoreTxt, myName;
  engine::Ref<engine::Text> FrndScoreText, FrndscoreText2, FrndscoreText3;
  engine::Ref<engine::Text> beatedName, beatedNametext2, beatedNametext3;
  engine::Ref<engine::GameObject> friendsParent;

  static LcFBShare* Instance();

  LcFBShare();
  // Fills the page (when logged in), shows it and sends the notice.
  bool Open();
  // The level-complete page folds away (its strip rises and hides, its panel tilts and shrinks) and the
  // page opens over it; false when the scene has no page.
  static bool OpenOver(ResultPage& page);
  // Only while the page is on top: clears the beaten flag and leaves for the map.
  void Close() override;

  void SetPlayersDetails(const Slot& first, const Slot& second, const Slot& third);
  // The notice: a GET of the relay with the four values encoded; its outcome is only logged.
  void sendPush(const std::string& histoken, const std::string& hisname, const std::string& hisscore,
                const std::string& hislevel);
  // The relay's request address: the relay, its path and the query with every value URL-encoded.
  static std::string relayUrl(const std::string& relay, const engine::HttpFields& query);
  // The relay query, keys in this order.
  static engine::HttpFields pushQuery(const std::string& histoken, const std::string& hisname,
                                      const std::string& hisscore, const std::string& hislevel);
  // The part of a name before its first blank.
  static std::string firstName(const std::string& name);
  static bool emptySlot(const std::string& score) { return score.size() < kShortestScore; }

  void awake() override;
  void onDestroy() override;
  static void resetStatics();

 private:
  static inline engine::Ref<LcFBShare> instance_;
};
