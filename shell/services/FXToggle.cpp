/*
 * Ties four on/off buttons to the effects and music state of the level's AudioPlayer. initMe()
 * resolves the references and shows the buttons that match the player; after that a tap travels
 * from FXTracker to slaveClick(), which swaps the pair and changes the player. A missing reference
 * marks the script broken, and setup and clicks then do nothing.
 */
#include "shell/services/FXToggle.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/services/AudioPlayer.h"

using engine::GameObject;

void FXToggle::initMe() {
  // The level scene hands over its board's player and the buttons as it builds them; a toggle set up
  // without them finds them by name.
  if (!ap) {
    GameObject* board = GameObject::find("GameManagerPanel");
    ap = board ? board->getComponent<AudioPlayer>() : nullptr;
  }
  // The array pairs each field's address with its object name, so one loop fills just the
  // references still empty.
  for (auto [button, name] : {std::pair{&FxOn, "FX Button on"}, std::pair{&FxOff, "FX Button off"},
                              std::pair{&MusicOn, "Music Button on"}, std::pair{&MusicOff, "Music Button off"}})
    if (!*button) *button = GameObject::find(name);
  if (!ap) {
    engine::log::warning("Cannot find game manager script! revise the FXtoggle script!");
    isScriptBroken = true;
  }
  if (!FxOn || !FxOff || !MusicOn || !MusicOff) {
    engine::log::warning("You changed the \"Sound Button\" game object! revise the FXtoggle script!");
    isScriptBroken = true;
  }
  // A broken toggle is not registered, so effectsSwitchedOff() cannot be answered by it.
  if (!isScriptBroken) current_ = this;
  setDefaultOptions();
}

void FXToggle::onDestroy() {
  if (current_.get() == this) current_ = nullptr;
}

bool FXToggle::effectsSwitchedOff() {
  const FXToggle* toggle = current_.get();
  // With no toggle, or its player gone, the answer is false and effects count as on.
  const AudioPlayer* player = toggle ? toggle->ap.get() : nullptr;
  return player && !player->enableSoundFX;
}

void FXToggle::setDefaultOptions() {
  // Guards the ap and button uses below, which are not checked again.
  if (isScriptBroken) return;
  setActive(FxOn, ap->enableSoundFX);
  setActive(FxOff, !ap->enableSoundFX);
  // Without a playlist the game's music is the main sound service's: no music buttons.
  const bool playlist = !ap->bgm.empty();
  setActive(MusicOn, playlist && ap->enableMusic);
  setActive(MusicOff, playlist && !ap->enableMusic);
}

// The type names the button tapped, not the state wanted: FX_ON hides the "on" button and disables
// effects.
void FXToggle::slaveClick(soundButtonType type) {
  if (isScriptBroken) return;
  switch (type) {
    case soundButtonType::FX_ON:
      setActive(FxOn, false);
      setActive(FxOff, true);
      ap->enableSoundFX = false;
      break;
    case soundButtonType::FX_OFF:
      setActive(FxOn, true);
      setActive(FxOff, false);
      ap->enableSoundFX = true;
      break;
    case soundButtonType::MUSIC_ON:
      setActive(MusicOn, false);
      setActive(MusicOff, true);
      // Both music cases call the same toggle, so the buttons match the player only while they
      // start from its enableMusic value.
      ap->toggleBGM();
      break;
    case soundButtonType::MUSIC_OFF:
      setActive(MusicOn, true);
      setActive(MusicOff, false);
      ap->toggleBGM();
      break;
  }
}

void FXTracker::awake() {
  if (!myMaster) {
    GameObject* buttons = GameObject::find("Sound Buttons");
    myMaster = buttons ? buttons->getComponent<FXToggle>() : nullptr;
  }
  if (!myMaster) {
    engine::log::warning("You changed the \"Sound Button\" game object! revise the FXTracker script!");
    isScriptBroken = true;
  }
}

void FXTracker::onMouseUpAsButton() {
  if (isScriptBroken) return;
  // Looked up at each click, since the toggle may have been destroyed since awake.
  if (FXToggle* master = myMaster.get()) master->slaveClick(IamA);
}
