/*
 * Runs the main menu from its opening animation to the load of the map. Enabling it starts the
 * camera move, the title routine and the button routine side by side; the end of the button
 * routine runs the menu's configured actions and the first-run sign-in. Platform events update the
 * sign-in label and restore saved games while the menu is enabled. Pressing play grows a cover
 * over the screen, and the scene load starts when that cover is full.
 */
#include "shell/MainMenu.h"
#include <utility>

#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level_map/LevelsController.h"
#include "services/inhouse/ExitPageImage.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/PloverSdkManager.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/BackButton.h"
#include "shell/ExitPopup.h"
#include "shell/Loading.h"
#include "shell/ProgressBar.h"
#include "shell/services/Notice.h"
#include "shell/SavedGameRestore.h"
#include "shell/services/languageSetup.h"
#include "social/GSConfig.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::TweenEngine;
using engine::platform::GameServices;

namespace {
constexpr float kLetterFrom = 180;
constexpr float kLetterDropFrom = 250;
constexpr float kLetterMoveSeconds = 0.5f;
constexpr float kSoundDelay = 0.3f;
constexpr float kSpring = 5;
constexpr float kPunchSeconds = 1;
constexpr float kJelly = 0.5f;
constexpr float kWordStartScale = 0.3f;
// The letters' places once the title closes up (local x of letters 1, 4, 5 and 6).
constexpr float kClosedX[] = {-78, 29, 56, 75.5f};
constexpr engine::Vector3 kLetter2At{-34.7f, 186, -54};
constexpr engine::Vector3 kLetter3At{-4.6f, 192.4f, -54};
constexpr float kButtonPopSeconds = 0.2f;
constexpr float kButtonPunch = 0.4f;
constexpr float kButtonPunchDelay = 0.25f;
constexpr float kButtonPunchSeconds = 1.2f;
constexpr float kMusicOutSeconds = 1.5f;
constexpr float kCoverDelay = 0.5f;
constexpr float kCoverSeconds = 0.5f;
constexpr float kLoadingSoundDelay = 0.25f;
constexpr float kLoadingImageDelay = 0.8f;
constexpr float kLoadingImageScale = 0.7f;
constexpr float kLoadingImageSeconds = 0.1f;
constexpr float kSignOutPoll = 1;

void show(GameObject* g, bool on) {
  if (g) g->setActive(on);
}

// Falls back to the English sentence when there is no language object or it has no text for the
// key.
std::string restoredMessage() {
  const languageSetup* lang = languageSetup::langObj.get();
  std::string text = lang ? lang->getNsetText(SavedGameRestore::kRestoredKey) : std::string{};
  return text.empty() ? "Congratulations..! game Progress restored..Continue playing Mellowmere.." : text;
}
}  // namespace

// playDelay and waitAndCheckImage are called through invoke() by these strings, so a renamed
// method needs its string kept in step.
MainMenu::MainMenu() {
  expose("LoadLevelSelection", &MainMenu::LoadLevelSelection);
  expose("SignIn", &MainMenu::SignIn);
  expose("ShowAchievements", &MainMenu::ShowAchievements);
  expose("ShowLeaderboard", &MainMenu::ShowLeaderboard);
  expose("cloudBtnClick", &MainMenu::cloudBtnClick);
  expose("CheckGoogleSignin", &MainMenu::CheckGoogleSignin);
  expose("playDelay", &MainMenu::playDelay);
  expose("FillAmountValue", &MainMenu::FillAmountValue);
  expose("SpringEffect", &MainMenu::SpringEffect);
  expose("SpringEffectY", &MainMenu::SpringEffectY);
  expose("waitAndCheckImage", &MainMenu::waitAndCheckImage);
}

// Entries may be null when a letter is not set; the users of this array check each one.
std::array<GameObject*, 6> MainMenu::letters() const {
  return {TitleLetter1.get(), TitleLetter2.get(), TitleLetter3.get(),
          TitleLetter4.get(), TitleLetter5.get(), TitleLetter6.get()};
}

void MainMenu::awake() {
  obj = this;
  AudioClipManager::Instance()->Play(MenuSounds::BG);
  SetDefaults();
  for (GameObject* l : {TitleLetter2.get(), TitleLetter3.get()})
    if (l) TweenEngine::fade(l, 0, 0.1f);
  for (GameObject* l : letters()) show(l, false);
  CheckGoogleSignin();
  if (gameConfigs::mee) {
    gameConfigs::mee->updatePopup = gameUpdatePopup;
    // The back key's exit toggle reaches the menu's own exit question.
    if (ExitPopup* exit = ExitPopup::Instance()) {
      gameConfigs::newExitObjectU5 = exit->gameObject();
      // The exit image may not have woken yet: it is found on the popup itself.
      ExitPageImage* image = ExitPageImage::obj.get();
      if (!image) image = exit->gameObject()->getComponentInChildren<ExitPageImage>(true);
      if (image) image->init();
    }
  }
}

// Puts the menu in its state before the animation. The main buttons come back one by one in
// ShowButtons(), the cover in LoadLevelSelection().
void MainMenu::SetDefaults() {
  for (auto& b : MainButtons) show(b.get(), false);
  for (auto& b : BottomButtons) show(b.get(), false);
  if (engine::Image* cover = LoadingBG.get()) {
    cover->setEnabled(false);
    // The cover's parent is switched as well as its image, so both must be turned on again on the
    // way out.
    if (engine::Transform* parent = cover->transform()->parent()) parent->gameObject()->setActive(false);
  }
}

void MainMenu::onEnable() {
  ShowMenu();
  // A routine of its own, so the buttons keep their own timing and do not wait for the title to
  // finish.
  startRoutine(ShowButtons(kButtonsWait));
  listen(true);
}

void MainMenu::onDisable() { listen(false); }

void MainMenu::onDestroy() {
  // Does nothing if onDisable() already stopped listening; it covers a menu destroyed in another
  // way.
  listen(false);
  if (obj.get() == this) obj = nullptr;
}

void MainMenu::start() {
  if (PloverSdkManager* sdk = PloverSdkManager::instance()) sdk->showBannerAd("", nullptr);
}

void MainMenu::listen(bool on) {
  // Remembers the current state, so a repeated call neither adds a handler twice nor removes one
  // that is not there.
  if (on == listening_) return;
  listening_ = on;
  if (on) {
    GameServices::authenticationSucceeded.add(this, &MainMenu::HandleauthenticationSucceededEvent);
    GameServices::authenticationFailed.add(this, &MainMenu::HandleauthenticationFailedEvent);
    GameServices::signedOut.add(this, &MainMenu::CheckGoogleSignin);
    GameServices::savedGameChosen.add(this, &MainMenu::snapshotListUserSelectedSnapshotEvent);
    GameServices::newSavedGameRequested.add(this, &MainMenu::snapshotListUserRequestedNewSnapshotEvent);
    GameServices::savedGameLoaded.add(this, &MainMenu::loadSnapshotSucceededEvent);
  } else {
    GameServices::authenticationSucceeded.remove(this, &MainMenu::HandleauthenticationSucceededEvent);
    GameServices::authenticationFailed.remove(this, &MainMenu::HandleauthenticationFailedEvent);
    GameServices::signedOut.remove(this, &MainMenu::CheckGoogleSignin);
    GameServices::savedGameChosen.remove(this, &MainMenu::snapshotListUserSelectedSnapshotEvent);
    GameServices::newSavedGameRequested.remove(this, &MainMenu::snapshotListUserRequestedNewSnapshotEvent);
    GameServices::savedGameLoaded.remove(this, &MainMenu::loadSnapshotSucceededEvent);
  }
}

// ---- the way in ----

void MainMenu::ShowMenu() {
  if (GameObject* cam = MainCamera.get()) {
    // Turns the camera about x only, while the move below leaves x alone and changes just y and z.
    TweenEngine::rotate(cam, {0, 0, 0}, kCameraSeconds).setAxes(true, false, false).setEase(engine::Ease::OutExpo);
    TweenEngine::move(cam, {0, 0, kCameraZ}, kCameraSeconds).setAxes(false, true, true).setEase(engine::Ease::OutExpo);
  }
  startRoutine(titleAnimation());
}

// Started as a separate routine, so its wait does not hold up the title. With the usual 0.3 s the
// sound comes before the letter's 0.5 s move ends.
engine::Routine MainMenu::playTitleSound(MenuSounds sound, float wait) {
  co_await engine::wait(wait);
  AudioClipManager::Instance()->Play(sound);
}

// Slides the letter from fromX to the place where it now stands, since from() swaps the ends of
// the tween. The letter's position must therefore be final before this call.
void MainMenu::moveInX(GameObject* letter, float fromX) {
  if (!letter) return;
  // The completion runs half a second later; the reference reads null if the letter is gone by
  // then, and SpringEffect() ignores null.
  engine::Ref<GameObject> ref(letter);
  letter->setActive(true);
  TweenEngine::moveX(letter, fromX, kLetterMoveSeconds)
      .setEase(engine::Ease::Linear)
      .setOnComplete([this, ref] { SpringEffect(ref.get()); })
      .from();
}

void MainMenu::moveInY(GameObject* letter, float fromY) {
  if (!letter) return;
  engine::Ref<GameObject> ref(letter);
  letter->setActive(true);
  TweenEngine::moveY(letter, fromY, kLetterMoveSeconds)
      .setEase(engine::Ease::Linear)
      .setOnComplete([this, ref] { SpringEffectY(ref.get()); })
      .from();
}

void MainMenu::SpringEffect(GameObject* letter) {
  if (letter) TweenEngine::punchPosition(letter, {kSpring, 0, 0}, kPunchSeconds);
}

void MainMenu::SpringEffectY(GameObject* letter) {
  if (letter) TweenEngine::punchPosition(letter, {0, kSpring, 0}, kPunchSeconds);
}

// Squeezes the width while stretching the height by the same 0.5, then swings back within a
// second.
void MainMenu::JellyEffect(GameObject* g) {
  if (g) TweenEngine::punchScale(g, {-kJelly, kJelly, 0}, kPunchSeconds);
}

// Letters 1, 4, 5 and 6 start at 0, 0.2, 0.4 and 0.6 s; letters 2 and 3 drop at 1.4 s, the title
// closes up at 1.8 s, and the word grows from 2.3 s and wobbles at 2.5 s. Changing one wait shifts
// everything after it.
engine::Routine MainMenu::titleAnimation() {
  startRoutine(playTitleSound(MenuSounds::titleLetter1, kSoundDelay));
  moveInX(TitleLetter1.get(), -kLetterFrom);
  co_await engine::wait(0.2f);
  startRoutine(playTitleSound(MenuSounds::titleLetter2, kSoundDelay));
  moveInX(TitleLetter4.get(), -kLetterFrom);
  co_await engine::wait(0.2f);
  startRoutine(playTitleSound(MenuSounds::titleLetter3, kSoundDelay));
  moveInX(TitleLetter5.get(), kLetterFrom);
  co_await engine::wait(0.2f);
  startRoutine(playTitleSound(MenuSounds::titleLetter3, kSoundDelay));
  moveInX(TitleLetter6.get(), kLetterFrom);
  // Letter 6 needs 0.5 s to arrive, so this leaves 0.3 s of rest before the next two drop.
  co_await engine::wait(0.8f);

  startRoutine(playTitleSound(MenuSounds::titleLetter4, kSoundDelay));
  for (auto [letter, at] : {std::pair{TitleLetter2.get(), kLetter2At}, std::pair{TitleLetter3.get(), kLetter3At}}) {
    if (!letter) continue;
    // Set before moveInY(), which takes the current position as the end of the drop.
    letter->transform()->setLocalPosition(at);
    // Faded out while hidden at the start; they come in seen.
    if (auto* image = letter->getComponent<engine::Graphic>()) image->color.a = 1;
    moveInY(letter, kLetterDropFrom);
  }
  co_await engine::wait(0.4f);

  startRoutine(playTitleSound(MenuSounds::titleMove, kSoundDelay));
  // The order must match kClosedX: letter 1 goes to -78, 4 to 29, 5 to 56 and 6 to 75.5.
  GameObject* closing[] = {TitleLetter1.get(), TitleLetter4.get(), TitleLetter5.get(), TitleLetter6.get()};
  for (size_t i = 0; i < 4; ++i)
    if (closing[i]) TweenEngine::moveLocalX(closing[i], kClosedX[i], kLetterMoveSeconds).setEase(engine::Ease::Spring);
  // This tween changes scale and the one above changes position, so both can run on a letter
  // together.
  for (GameObject* l : {TitleLetter1.get(), TitleLetter6.get(), TitleLetter4.get(), TitleLetter5.get(),
                        TitleLetter2.get(), TitleLetter3.get()})
    JellyEffect(l);
  co_await engine::wait(0.5f);

  if (GameObject* word = TitleWord.get()) {
    // The word starts at 0.3 of full size and reaches 1 in 0.2 s.
    word->transform()->setLocalScale({kWordStartScale, kWordStartScale, 1});
    startRoutine(playTitleSound(MenuSounds::titleWord, 0.1f));
    TweenEngine::scale(word, {1, 1, 1}, 0.2f).setAxes(true, true, false).setEase(engine::Ease::Linear);
  }
  // Lets the growth finish first, because the wobble changes the same scale.
  co_await engine::wait(0.2f);
  JellyEffect(TitleWord.get());
}

engine::Routine MainMenu::ShowButtons(float wait) {
  co_await engine::wait(wait);
  for (size_t i = 0; i < MainButtons.size(); ++i) {
    if (GameObject* b = MainButtons[i].get()) {
      b->setActive(true);
      // Grows from nothing to the button's own size in 0.2 s.
      TweenEngine::scale(b, {0, 0, 1}, kButtonPopSeconds).setAxes(true, true, false).setEase(engine::Ease::Linear).from();
      // Starts at 0.25 s, just after the growth ends. Both tweens are created together on one
      // object, so overwriting is turned off to keep this one from replacing the first.
      TweenEngine::punchScale(b, {-kButtonPunch, kButtonPunch, 0}, kButtonPunchSeconds)
          .setDelay(kButtonPunchDelay)
          .setEase(engine::Ease::OutElastic)
          .setOverwrite(false);
    }
    // An unset button still takes up its gap, so the timing of the others does not change.
    co_await engine::wait(kButtonGap);
  }
  // Held back until the last button has had its turn, so whatever the actions bring up does not
  // cut into the entrance.
  runActions();
  gameConfigs::currentLevelNumberU5 = 0;
}

void MainMenu::runActions() {
  if (gameConfigs* config = gameConfigs::mee.get())
    config->runActions(gameConfigs::MENU_page, TeskLevelParserXML::currentLevel);
  // The sign-in starts by itself on the very first run only.
  if (!PlayerPrefs::hasKey(kFirstRunKey)) {
    GameServices::authenticate();
    // Set without waiting for the result, so a refused or failed sign-in is not repeated by itself
    // on the next run.
    PlayerPrefs::setInt(kFirstRunKey, 1);
  }
}

// ---- sign-in ----

void MainMenu::CheckGoogleSignin() {
  if (engine::Text* label = PGSignInText.get()) label->text = GameServices::isSignedIn() ? "Sign out" : "Sign in";
}

void MainMenu::SignIn() {
  if (!GameServices::isSignedIn()) {
    // Set before the request, because the failure handler reads it to decide whether the player
    // gets a notice.
    signInAskedByPlayer = true;
    GameServices::authenticate();
    return;
  }
  // Signed in by another road than this button: nothing to undo here.
  if (!PlayerPrefs::hasKey(kSignedInKey)) return;
  GameServices::signOut();
  PlayerPrefs::deleteKey(kSignedInKey);
  CheckGoogleSignin();
  // The label may still say "Sign out" if the service has not finished, so the state is looked at
  // again a second later.
  invoke("waitAndCheckImage", kSignOutPoll);
}

void MainMenu::waitAndCheckImage() {
  // Repeats each second while the service still reports a sign-in and the key is absent; either
  // change ends the polling and refreshes the label.
  if (PlayerPrefs::hasKey(kSignedInKey) || !GameServices::isSignedIn())
    CheckGoogleSignin();
  else
    invoke("waitAndCheckImage", kSignOutPoll);
}

void MainMenu::HandleauthenticationSucceededEvent(const std::string&) {
  CheckGoogleSignin();
  if (GameConfigs2015::ShowAchievementsOnSignIn) GSConfig::ShowAchievements();
  if (GameConfigs2015::ShowLeaderBoardsOnSignIn) GSConfig::ShowLeaderBoard();
}

void MainMenu::HandleauthenticationFailedEvent(const std::string& why) {
  engine::log::info("game services sign-in failed: " + why);
  // Reads and clears the flag in one step, so one press gives at most one notice. The automatic
  // first-run attempt does not set the flag, so by itself it fails with just a log line.
  if (std::exchange(signInAskedByPlayer, false)) Notice::show(kNoServicesKey, kNoServicesEnglish);
}

void MainMenu::ShowAchievements() {
  // True only when this press will need a sign-in; with the player already signed in, a later
  // failure stays out of sight. The next two methods follow the same rule.
  signInAskedByPlayer = !GameServices::isSignedIn();
  GSConfig::ShowAchievements();
}
void MainMenu::ShowLeaderboard() {
  signInAskedByPlayer = !GameServices::isSignedIn();
  GSConfig::ShowLeaderBoard();
}
void MainMenu::cloudBtnClick() {
  signInAskedByPlayer = !GameServices::isSignedIn();
  GSConfig::ShowSavedGames();
}

// ---- saved games ----

void MainMenu::snapshotListUserSelectedSnapshotEvent(const std::string& name) { GameServices::loadSavedGame(name); }

void MainMenu::snapshotListUserRequestedNewSnapshotEvent() { engine::log::info("game services: new saved game asked for"); }

// Last step of a restore: picking a save asks for its data, and the data arrives here. The bytes
// are taken as text unchanged, and the message appears only when apply() accepts them.
void MainMenu::loadSnapshotSucceededEvent(const std::string& name, const std::vector<uint8_t>& data) {
  const std::string text(data.begin(), data.end());
  if (SavedGameRestore::apply(text, TeskLevelParserXML::documentLevelCount(), GSConfig::TakeSavedGame(name)))
    gameConfigs::jarToast(restoredMessage());
}

// ---- the way out, to the map ----

void MainMenu::LoadLevelSelection() {
  // The fade lasts 1.5 s, while the map load is asked for after about 1 s, so the music is still
  // fading when loading begins.
  BGSoundManager::Instance()->fadeVolume(0, kMusicOutSeconds, 0, engine::Ease::OutExpo);
  if (engine::Image* cover = LoadingBG.get()) {
    cover->setEnabled(true);
    if (engine::Transform* parent = cover->transform()->parent()) parent->gameObject()->setActive(true);
  }
  LevelsController::IsLoadedFromMenu = false;
  // From the press, the sound comes at 0.25 s, the cover grows from 0.5 to 1 s, and the loading
  // image scales from 0.8 to 0.9 s.
  invoke("playDelay", kLoadingSoundDelay);
  BackButton::Instance()->SetBackClick(false);
  TweenEngine::value(gameObject(), 0.0f, kCoverSize, kCoverSeconds)
      .setDelay(kCoverDelay)
      .setEase(engine::Ease::Linear)
      .setOnUpdate(std::function<void(float)>([this](float v) { FillAmountValue(v); }));
  if (GameObject* image = LoadingImage.get())
    TweenEngine::scale(image, {kLoadingImageScale, kLoadingImageScale, 1}, kLoadingImageSeconds)
        .setAxes(true, true, false)
        .setDelay(kLoadingImageDelay)
        .setEase(engine::Ease::Linear);
}

void MainMenu::playDelay() { AudioClipManager::Instance()->Play(MenuSounds::Loading); }

// Called for each step of the cover tween: makes the cover a square of side v, and starts the map
// load at full size. Halfway through the growth, 0.75 s after the press, the side is half of
// kCoverSize and nothing loads yet.
void MainMenu::FillAmountValue(float v) {
  if (engine::Image* cover = LoadingBG.get())
    if (auto* rect = cover->gameObject()->getComponent<engine::UIRect>()) rect->sizeDelta = {v, v};
  // The tween's last update sets the end value exactly; a second press of play loads nothing more.
  if (v < kCoverSize || mapLoadStarted_) return;
  mapLoadStarted_ = true;
  auto load = engine::SceneManager::loadSceneAsync(kMapScene);
  // Hands the running load to the progress bar if there is one; without it the map loads all the
  // same.
  if (ProgressBar* bar = ProgressBar::Instance()) bar->AsyncOperationObj = load;
}
