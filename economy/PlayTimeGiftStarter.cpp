/*
 * Adds a minute to two stored counters at a fixed interval and then has the gift display redraw
 * from them.
 */
#include "economy/PlayTimeGiftStarter.h"

#include "economy/PlayTimeGift.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

PlayTimeGiftStarter::PlayTimeGiftStarter() { expose("heartBeat", &PlayTimeGiftStarter::heartBeat); }

void PlayTimeGiftStarter::awake() {
  mee = this;
  // Read once here: a later change of everyTimeOn does not alter the running repeat.
  const auto every = static_cast<float>(everyTimeOn);
  invokeRepeating("heartBeat", every, every);
}

void PlayTimeGiftStarter::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void PlayTimeGiftStarter::heartBeat() {
  PlayerPrefs::setInt(PlayTimeGift::PLAY_TIME, PlayerPrefs::getInt(PlayTimeGift::PLAY_TIME, 0) + 1);
  PlayerPrefs::setInt(PlayTimeGift::TOTAL_PLAY_TIME, PlayerPrefs::getInt(PlayTimeGift::TOTAL_PLAY_TIME, 0) + 1);
  // Comes after both writes, because updateMe() reads the stored counts. Without a display the
  // minutes still count.
  if (PlayTimeGift* gift = PlayTimeGift::mee.get()) gift->updateMe();
}
