/*
 * Lays the friend-beaten page over a finished result page. OpenOver moves the strip away, waits,
 * folds the panel and calls Open, which gathers three slots from BeatenFriends and hands them to
 * SetPlayersDetails; that fills the pictures and texts, closes up empty slots and ends in
 * sendPush. The relay's address and key are static and read from the environment in awake, so
 * awake has to run before a notice can use them. Close leads on to the level selection.
 */
#include "level_screens/LcFBShare.h"

#include <cstdlib>

#include "board/TeskLevelParserXML.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/WebGet.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "level_screens/LevelComplete.h"
#include "level_screens/ResultPage.h"
#include "shell/services/BackButton.h"
#include "social/FBMainMenu.h"
#include "social/FriendsList.h"
#include "social/GameStateManager.h"
#include "social/SliderControlHorizontal.h"

namespace {
constexpr float kLeaveSeconds = 0.5f;
constexpr float kStripRise = 170;
constexpr float kStripRiseSeconds = 0.2f;
// Longer than the strip's 0.2 second rise, so the strip has finished moving when the callback
// hides it and puts it back.
constexpr float kFoldDelay = 0.3f;
constexpr float kTilt = -40;
constexpr float kTiltSeconds = 0.75f;
constexpr float kShrinkSeconds = 0.3f;
// Neither the mark of open popups nor the close-button delay: it opens over a result page that holds both.
constexpr PopupStyle kStyle{.settle = false};

// getenv gives null for an unset variable, and a std::string must not be built from null, so unset
// and empty both read as empty.
std::string setting(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string entry(const std::vector<std::string>& list, size_t i, const char* fallback) {
  return i < list.size() ? list[i] : fallback;
}

void showPicture(const engine::Ref<engine::Image>& image, const std::string& sprite) {
  // A missing picture keeps what the image shows.
  if (engine::Image* i = image.get(); i && !sprite.empty()) i->sprite = sprite;
}
void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}
void showGroup(const engine::Ref<engine::Text>& scoreText, bool on) {
  if (engine::Text* t = scoreText.get())
    if (engine::Transform* group = t->transform()->parent()) group->gameObject()->setActive(on);
}
}  // namespace

LcFBShare::LcFBShare() : Popup(kStyle) { expose("Close", &LcFBShare::Close); }

LcFBShare* LcFBShare::Instance() {
  if (!instance_) instance_ = engine::GameObject::findObjectOfType<LcFBShare>(true);
  return instance_.get();
}

void LcFBShare::awake() {
  instance_ = this;
  readSettings();
  Popup::awake();
}

void LcFBShare::onDestroy() {
  Popup::onDestroy();
  // Clears the reference only while it still points here, so destroying one page does not drop
  // another that has registered since.
  if (instance_.get() == this) instance_ = nullptr;
}

void LcFBShare::resetStatics() {
  instance_ = nullptr;
  relayAddress.clear();
  relayKey.clear();
}

void LcFBShare::readSettings() {
  relayAddress = setting("MATCH3_PUSH_RELAY_URL");
  relayKey = setting("MATCH3_PUSH_RELAY_KEY");
}

bool LcFBShare::Open() {
  if (!Popup::Open()) return false;
  const auto& names = BeatenFriends::beatedPersonName_array;
  const auto& scores = BeatenFriends::beatedScore_array;
  const auto& pictures = BeatenFriends::beatedPic_array;
  // The first slot comes from the single fields, the others from entries 1 and 2 of the arrays.
  // With two entries in each array the third slot gets "--", two characters against
  // kShortestScore's 3, so emptySlot takes it as vacant.
  SetPlayersDetails({BeatenFriends::beatedScore, BeatenFriends::beatedPersonName, BeatenFriends::beatedPic},
                    {entry(scores, 1, "--"), entry(names, 1, "--"), entry(pictures, 1, "")},
                    {entry(scores, 2, "--"), entry(names, 2, "--"), entry(pictures, 2, "")});
  return true;
}

// True means the fold has begun, not that the page is up: Open runs later, in the callback, and
// its result is not passed back.
bool LcFBShare::OpenOver(ResultPage& page) {
  LcFBShare* share = Instance();
  if (!share) return false;
  using engine::TweenEngine;
  if (engine::Graphic* tint = page.localTint.get()) tint->setEnabled(false);
  engine::GameObject* strip = page.FBStrip.get();
  const engine::Vector3 home = strip ? strip->transform()->localPosition() : engine::Vector3{};
  if (strip)
    TweenEngine::moveLocal(strip, home + engine::Vector3{0, kStripRise, 0}, kStripRiseSeconds)
        .setEase(engine::Ease::Linear);
  // The callback runs 0.3 seconds later, when these objects may be gone, so it holds Refs and
  // checks each one instead of keeping raw pointers. Without a panel the page's own object is
  // folded.
  const engine::Ref<engine::GameObject> stripRef(strip), panelRef(page.panel.get() ? page.panel.get() : page.gameObject());
  const engine::Ref<LcFBShare> shareRef(share);
  TweenEngine::value(page.gameObject(), 0.0f, 1.0f, kFoldDelay).setOnComplete([stripRef, panelRef, shareRef, home] {
    if (engine::GameObject* s = stripRef.get()) {
      // Stopped first, so that no leftover step of the rise can move the strip after it is set
      // back.
      TweenEngine::stop(s);
      s->setActive(false);
      s->transform()->setLocalPosition(home);
    }
    if (engine::GameObject* p = panelRef.get()) {
      TweenEngine::rotateLocal(p, {0, 0, kTilt}, kTiltSeconds).setEase(engine::Ease::OutElastic);
      TweenEngine::scale(p, {0, 0, 1}, kShrinkSeconds).setAxes(true, true, false);
    }
    if (LcFBShare* page = shareRef.get()) page->Open();
  });
  return true;
}

std::string LcFBShare::firstName(const std::string& name) { return name.substr(0, name.find(' ')); }

void LcFBShare::SetPlayersDetails(const Slot& first, const Slot& second, const Slot& third) {
  // Returns ahead of the push at the end as well, so for a logged-out player the slots stay
  // unwritten and no notice goes out.
  if (!FBMainMenu::IsLoggedIn) return;
  showPicture(MyProfilepic, GameStateManager::UserTexture);
  showPicture(FrndProfilepic, first.picture);
  showPicture(FrndProfilepic2, second.picture);
  showPicture(FrndProfilepic3, third.picture);
  const std::string myScore = std::to_string(BeatenFriends::CurrentPlayerLevelScore);
  setText(FrndScoreText, first.score);
  setText(FrndscoreText2, second.score);
  setText(FrndscoreText3, third.score);
  setText(MyscoreTxt, myScore);
  setText(myName, "");
  setText(beatedName, firstName(first.name));
  setText(beatedNametext2, firstName(second.name));
  setText(beatedNametext3, firstName(third.name));

  // Empty slots close up from the end, and the group moves down to stay centred.
  const bool secondEmpty = emptySlot(second.score), thirdEmpty = emptySlot(third.score);
  // The third slot shows only when the second does too, so no gap opens between them. An empty
  // second slot puts the group at -80, an empty third alone at -40; with both filled its position
  // is not touched.
  showGroup(FrndscoreText2, !secondEmpty);
  showGroup(FrndscoreText3, !secondEmpty && !thirdEmpty);
  if (engine::GameObject* group = friendsParent.get(); group && (secondEmpty || thirdEmpty)) {
    engine::Vector3 p = group->transform()->localPosition();
    p.y = secondEmpty ? kTwoEmptyY : kOneEmptyY;
    group->transform()->setLocalPosition(p);
  }
  sendPush(SliderControlHorizontal::beatedPushtoken, "", myScore, std::to_string(TeskLevelParserXML::currentLevel));
}

engine::HttpFields LcFBShare::pushQuery(const std::string& histoken, const std::string& hisname,
                                        const std::string& hisscore, const std::string& hislevel) {
  return {{"histoken", histoken}, {"hisname", hisname}, {"hisscore", hisscore}, {"hislevel", hislevel}};
}

std::string LcFBShare::relayUrl(const std::string& relay, const engine::HttpFields& query) {
  return engine::Http::withQuery(relay + kRelayPath, query);
}

void LcFBShare::sendPush(const std::string& histoken, const std::string& hisname, const std::string& hisscore,
                         const std::string& hislevel) {
  const engine::HttpFields query = pushQuery(histoken, hisname, hisscore, hislevel);
  const auto logged = [](bool ok, const std::string& error) {
    if (ok)
      engine::log::info("friend-beaten notice sent");
    else
      engine::log::warning("friend-beaten notice failed: " + error);
  };
  if (relayAddress.empty()) {
    engine::platform::WebGet::send("", kRelayPath, query, logged);
    return;
  }
  // The notice names another player's device: it goes only over https, to the relay the build names.
  if (relayAddress.rfind("https://", 0) != 0 || !engine::Http::isWebUrl(relayAddress)) {
    engine::log::warning("the push relay address is not https; no notice sent");
    return;
  }
  engine::HttpHeaders headers;
  // The key travels as a header and so stays out of the request address; with no key the header is
  // left off.
  if (!relayKey.empty()) headers.emplace_back("X-Relay-Key", relayKey);
  engine::WebRequest::get(relayUrl(relayAddress, query), headers,
                          [logged](engine::WebRequest& r) { logged(r.succeeded(), r.error()); });
}

void LcFBShare::Close() {
  // A page that is closed or covered ignores the call, leaving the flag and the loading screen
  // alone.
  if (!isOpen() || !BackButton::IsTop(gameObject())) return;
  LevelComplete::IsFBScoreBeaten = false;
  if (WinningConditions* wc = WinningConditions::inPlay()) wc->ShowLoadingBG(kLeaveSeconds, "LevelSelection");
  Popup::Close();
}
