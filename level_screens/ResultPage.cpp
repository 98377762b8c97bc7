/*
 * Supplies the shared steps from which a result page builds its entrance and its exit. Enabling
 * the page opens it; prepareOpen then sets the resting state from which stripIn, characterIn and
 * ShowButtons bring the parts into view. Both ways out, the map and a replay, end in leaveFor,
 * whose leaving_ flag lets only the first request through.
 */
#include "level_screens/ResultPage.h"

#include "board/TeskLevelParserXML.h"
#include "economy/CountTimer.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "level_map/LevelsController.h"
#include "level_screens/LevelFail.h"
#include "level_screens/TargetPopup.h"
#include "services/inhouse/PloverSdkManager.h"
#include "services/inhouse/gameConfigs.h"
#include "social/SliderControlHorizontal.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/BackButton.h"
#include "shell/services/SETTINGUTILS.h"

using engine::GameObject;
using engine::TweenEngine;

namespace {
// The comparison in onChallenge is strict: level 1001 counts as a challenge by its number alone,
// level 1000 only when the challenge mode is on.
constexpr int kFirstChallenge = 1000;
constexpr float kCharacterSeconds = 1;

void show(const engine::Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.get()) o->setActive(on);
}
}  // namespace

void popInButton(GameObject* button, const ButtonPop& pop) {
  if (!button) return;
  engine::Transform* t = button->transform();
  // The final scale has to be set before the tween is made: from() makes the given {0, 0, 1} the
  // start and the scale set here the end.
  t->setLocalScale({1, 1, 1});
  t->setLocalEulerAngles({pop.tiltDegrees, pop.tiltDegrees, pop.tiltDegrees});
  button->setActive(true);
  TweenEngine::scale(button, {0, 0, 1}, pop.scaleSeconds).setAxes(true, true, false).setEase(engine::Ease::Linear).from();
  // With the default timings the scaling ends at 0.2 s and the punch runs from 0.25 s to 1.45 s.
  // Turning overwrite off lets this second tween on the same button coexist with the first.
  TweenEngine::punchScale(button, {-0.2f, 0.2f, 0}, pop.punchSeconds)
      .setDelay(pop.punchDelay)
      .setEase(engine::Ease::OutElastic)
      .setOverwrite(false);
}

ResultPage::ResultPage() : Popup(popupStyles::LevelResult) {
  expose("GoToMap", &ResultPage::GoToMap);
  expose("PlayAgain", &ResultPage::PlayAgain);
}

void ResultPage::awake() {
  Popup::awake();
  // The click handlers hold a reference that they test first, so a click that arrives after the
  // page is gone does nothing.
  const engine::Ref<ResultPage> self(this);
  if (engine::Button* b = mapButton.get())
    b->onClick.addListener("ResultPage", [self] {
      if (self) self->GoToMap();
    });
  if (engine::Button* b = replayButton.get())
    b->onClick.addListener("ResultPage", [self] {
      if (self) self->PlayAgain();
    });
}

void ResultPage::onEnable() { Open(); }

bool ResultPage::onChallenge() {
  return LevelsController::IsChallengeMode || TeskLevelParserXML::currentLevel > kFirstChallenge;
}

std::string ResultPage::levelLine() {
  return TargetPopup::levelLine(TeskLevelParserXML::currentLevel, LevelsController::IsChallengeMode);
}

// A player with no stored count is treated as having full lives, so a first replay is not turned
// away by replayOrMap.
int ResultPage::storedLives() { return engine::PlayerPrefs::getInt(SETTINGUTILS::LIVES_KEY, CountTimer::MAX_NO_OF_LIVES); }

void ResultPage::prepareOpen() {
  if (engine::Text* t = LevelNo.get()) t->text = levelLine();
  for (const auto& b : Buttons) show(b, false);
  show(character, false);
  if (GameObject* p = panel.get()) {
    p->transform()->setLocalEulerAngles({0, 0, 0});
    p->transform()->setLocalScale({kPanelScale, kPanelScale, 1});
  }
  show(FBStrip, false);
  if (BGSoundManager* music = BGSoundManager::Instance()) music->StopPlaying();
}

void ResultPage::stripIn() {
  GameObject* strip = FBStrip.get();
  if (!strip) return;
  // The resting place is read from the strip itself, so this must be called while the strip stands
  // at rest; called in mid-drop it would take the raised position as the target.
  const engine::Vector3 place = strip->transform()->localPosition();
  strip->transform()->setLocalPosition(place + engine::Vector3{0, kStripDrop, 0});
  strip->setActive(true);
  TweenEngine::moveLocal(strip, place, kStripSeconds).setEase(engine::Ease::OutBounce);
}

engine::Routine ResultPage::ShowButtons(float wait, ButtonPop pop) {
  if (wait > 0) co_await engine::wait(wait);
  // The test for an empty list protects the back() call below. With three buttons and a login, the
  // first pops in at once while the third appears beside it, the second pops at 0.2 s, the third
  // makes its own entrance at 0.4 s, and afterButtons follows at 0.6 s.
  const bool early = gameConfigs::IsFBLoggedIn && !Buttons.empty();
  for (const auto& b : Buttons) {
    popInButton(b.get(), pop);
    if (early && b.get() != Buttons.back().get()) show(Buttons.back(), true);
    co_await engine::wait(kButtonGap);
  }
  afterButtons();
}

void ResultPage::characterIn(float delay) {
  GameObject* c = character.get();
  if (!c) return;
  c->setActive(true);
  // Only the y axis is scaled, so the character rises from flat to its present height at unchanged
  // width.
  TweenEngine::scale(c, {1, 0, 1}, kCharacterSeconds)
      .setAxes(false, true, false)
      .setDelay(delay)
      .setEase(engine::Ease::OutElastic)
      .from();
}

void ResultPage::hideCharacter() { show(character, false); }

void ResultPage::ShowingFriendsProfiles() {
  // The friends board asks the backend for each friend's score on this level and lists them.
  SliderControlHorizontal::ShowingFriendsProfiles();
}

void ResultPage::askInterstitial() {
  if (PloverSdkManager* sdk = PloverSdkManager::instance()) sdk->showInsertAd("", nullptr);
}

void ResultPage::replayOrMap() {
  hideCharacter();
  TargetPopup::Resettarget();
  // The board data is fetched after the reset, because a later reset would wipe the level record
  // again.
  TargetPopup::PregameValues = TeskLevelParserXML::getMyBoardColumnsData(TeskLevelParserXML::currentLevel);
  // With no life left the flag is set before leaving, since it has to outlast this scene to be
  // seen on the map.
  if (storedLives() < 1) {
    LevelFail::OpenBuyLivesPopup = true;
    leaveFor("LevelSelection");
    return;
  }
  // A replay starts with none of the three boosters selected.
  StoreManager::isBooster1_selected = StoreManager::isBooster2_selected = StoreManager::isBooster3_selected = 0;
  leaveFor("InGame");
}

void ResultPage::GoToMap() { leaveFor("LevelSelection"); }

void ResultPage::leaveFor(const std::string& sceneName) {
  // A second tap while the cover closes would load the scene twice.
  if (leaving_) return;
  leaving_ = true;
  if (WinningConditions* wc = WinningConditions::inPlay()) wc->ShowLoadingBG(kLeaveDelay, sceneName);
  // The page gives up its place on the back-key stack and its close handlers, so that neither
  // refers to it once the scene is replaced.
  BackButton::Instance()->Remove(gameObject());
  BackButton::CloseCurrentPopupEvent.removeAll(this);
}
