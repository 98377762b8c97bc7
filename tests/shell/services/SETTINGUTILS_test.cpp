// The four switches: 1 is on, any other stored number off, a missing key on; music and sound become the
// mute states of the music player and the effects pool at once.
#include "shell/services/SETTINGUTILS.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/SoundManager.h"
#include "support/Harness.h"

using engine::PlayerPrefs;

namespace {

// Every test starts and ends with both sound services reset and the four static switches false.
// These statics outlive a test, so without the reset one test's mutes would reach the next. The
// harness is a member and therefore exists before SetUp runs.
struct Switches : ::testing::Test {
  harness::Harness h;
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    BGSoundManager::resetStatics();
    SoundManager::resetStatics();
    SETTINGUTILS::music = SETTINGUTILS::sound = SETTINGUTILS::Hint = SETTINGUTILS::Notification = false;
  }
};

// One row per switch lets a single loop check all four. The value is a reference to the static
// itself, so a write through the row changes the live setting.
struct Switch {
  const char* key;
  bool& value;
  void (*read)();
  bool storesWhenMissing;
};

void readNotifications() { SETTINGUTILS::GetSaved_Notificationtatus(); }

const Switch kSwitches[] = {
    {"mkey", SETTINGUTILS::music, &SETTINGUTILS::GetSaved_MusicStatus, true},
    {"skey", SETTINGUTILS::sound, &SETTINGUTILS::GetSaved_SoundStatus, true},
    {"Hintkey", SETTINGUTILS::Hint, &SETTINGUTILS::GetSaved_HintStatus, false},
    {"NotifKey", SETTINGUTILS::Notification, &readNotifications, false},
};

TEST_F(Switches, ReadsFollowTheStoredNumber) {
  const struct {
    std::optional<int> stored;
    bool on;
  } cases[] = {{std::nullopt, true}, {0, false}, {1, true}, {2, false}, {-1, false}};
  for (const Switch& s : kSwitches) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << s.key << " stored " << (c.stored ? std::to_string(*c.stored) : "nothing"));
      // Clears what the previous case stored or its read wrote, so that an empty case really has
      // no key.
      PlayerPrefs::deleteAll();
      if (c.stored) PlayerPrefs::setInt(s.key, *c.stored);
      // Starting from the opposite of the expected answer makes a read that changes nothing fail.
      s.value = !c.on;
      s.read();
      EXPECT_EQ(s.value, c.on);
      if (c.stored)
        EXPECT_EQ(PlayerPrefs::getInt(s.key, -9), *c.stored) << "a read never rewrites a stored number";
      else
        EXPECT_EQ(PlayerPrefs::hasKey(s.key), s.storesWhenMissing);
    }
  }
}

TEST_F(Switches, MusicAndSoundReachBothSoundServicesAtOnce) {
  // The 2 makes music read as off, while the absent sound key makes sound read as on, so the two
  // mute states must differ.
  PlayerPrefs::setInt("mkey", 2);
  SETTINGUTILS::GetSaved_MusicStatus();
  SETTINGUTILS::GetSaved_SoundStatus();
  ASSERT_TRUE(BGSoundManager::IsMute);
  EXPECT_TRUE(BGSoundManager::Instance()->source()->mute) << "the first read made the music player";
  EXPECT_FALSE(SoundManager::IsMute);
  ASSERT_NE(SoundManager::Instance(), nullptr);
  auto* pool = SoundManager::Instance();
  // No frame runs between this clip and the mute check, so saving the key must itself mute the
  // source.
  pool->PlayAudioClip("Button", 1.0f);
  SETTINGUTILS::sound = false;
  SETTINGUTILS::saveSoundKey();
  EXPECT_EQ(PlayerPrefs::getInt("skey"), 0);
  EXPECT_TRUE(pool->AudioSources[0]->source()->mute) << "muted in the same frame";
  SETTINGUTILS::music = true;
  SETTINGUTILS::saveMusicKey();
  EXPECT_FALSE(BGSoundManager::Instance()->source()->mute);
  // A default of -1 in the check below tells a stored 0 from a key that was never written.
  SETTINGUTILS::Hint = false;
  SETTINGUTILS::saveHintKey();
  EXPECT_EQ(PlayerPrefs::getInt("Hintkey", -1), 0);
  EXPECT_TRUE(SoundManager::IsMute) << "hints touch nothing else";
}

}  // namespace
