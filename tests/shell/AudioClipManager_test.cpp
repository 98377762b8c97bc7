/*
 * Plays sounds through AudioClipManager against a small sound table written into the test's data
 * folder, and reads the outcome from the silent backend's list of plays. SetUp points the
 * resources path at that table and reloads it; TearDown restores the old path and reloads again,
 * because both outlive a test. After playing, a test runs a frame before it reads the list. The
 * cases cover volumes, missing clips, the looping music with its fade, the mute switch and the
 * feed sounds chosen by index.
 */
#include "shell/AudioClipManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "shell/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "shell/BGSoundManager.h"
#include "support/Harness.h"

using engine::SilentAudioBackend;

namespace {

// A sound table of the test's own with a few of the in-game clips.
struct SoundTest : ::testing::Test {
  harness::Harness h;
  // Read while the fixture is built, before SetUp changes the path, so TearDown has the real one
  // to put back.
  std::filesystem::path savedResources = engine::Application::resourcesPath();

  void SetUp() override {
    auto res = h.dataFolder() / "res";
    std::filesystem::create_directories(res);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the reload below reads it.
    std::ofstream(res / "sound_table.json") << R"({"clips": {
      "MatchSound": {"file": "m.ogg", "length": 0.5},
      "Drop": {"file": "d.ogg", "length": 0.2},
      "BombSoundFX": {"file": "b.ogg", "length": 0.5},
      "Rock": {"file": "r.ogg", "length": 0.5},
      "BG": {"file": "bg.ogg", "length": 9},
      "foxYelp": {"file": "f.ogg", "length": 0.3}}})";
    engine::Application::setResourcesPath(res);
    // Has to follow the change of path; the other way round it would load the table from the old
    // folder again.
    engine::SoundTable::reload();
    SoundManager::IsMute = false;
  }
  void TearDown() override {
    SoundManager::IsMute = false;
    engine::Application::setResourcesPath(savedResources);
    engine::SoundTable::reload();
  }
  std::vector<SilentAudioBackend::Call> plays() {
    return engine::Engine::current().system<engine::AudioSystem>().silentBackend()->plays();
  }
};

TEST_F(SoundTest, EachEffectPlaysItsNamedClipOnceAtItsVolume) {
  const std::pair<InGameSounds, float> cases[] = {
      {InGameSounds::MatchSound, 0.4f},
      {InGameSounds::Drop, 0.075f},
      {InGameSounds::BombSoundFX, 0.5f},
      {InGameSounds::Rock, 1.0f},
  };
  AudioClipManager* player = AudioClipManager::Instance();
  // All four are started before a single frame runs, so the test also shows that they do not
  // displace one another and keep the order of the calls.
  for (auto [sound, volume] : cases) player->Play(sound);
  h.frames(1);
  auto got = plays();
  // Stops the test on a different count, which keeps cases[i] within its bounds in the loop.
  ASSERT_EQ(got.size(), std::size(cases));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].clip, AudioClipManager::clipName(cases[i].first));
    EXPECT_FLOAT_EQ(got[i].volume, cases[i].second);
    EXPECT_FALSE(got[i].loop);
  }
}

TEST_F(SoundTest, ValuesWithoutAClipPlayNothing) {
  AudioClipManager* player = AudioClipManager::Instance();
  player->Play(InGameSounds::Switch);  // not in the table
  // The second way to have no clip: "Drop" is in the table, but its slot in Sounds is now empty.
  player->Sounds[static_cast<int>(InGameSounds::Drop)].clear();
  player->Play(InGameSounds::Drop);
  h.frames(1);
  EXPECT_TRUE(plays().empty());
  // Valid values run from 0 to kSoundCount - 1, so the one just below and the one just above are
  // refused.
  EXPECT_FALSE(player->canPlay(-1));
  EXPECT_FALSE(player->canPlay(AudioClipManager::kSoundCount));
  EXPECT_TRUE(player->canPlay(static_cast<int>(InGameSounds::MatchSound)));
}

TEST_F(SoundTest, TheMusicSlotLoopsOnTheMusicPlayerAndFadesUpToFullVolume) {
  AudioClipManager::Instance()->Play(InGameSounds::BG);
  h.frames(1);
  auto got = plays();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].clip, AudioClipManager::clipName(InGameSounds::BG));
  EXPECT_TRUE(got[0].loop);
  // Music sounds on BGSoundManager's source, not on the effects player, so the fade is read there.
  engine::AudioSource* music = BGSoundManager::Instance()->source();
  EXPECT_LT(music->volume, 1.0f) << "it fades in";
  h.advance(1.6);
  EXPECT_NEAR(music->volume, 1.0f, 1e-4);
}

TEST_F(SoundTest, ThePlayerLivesOnOnePersistentObject) {
  AudioClipManager* player = AudioClipManager::Instance();
  EXPECT_EQ(AudioClipManager::Instance(), player);
  EXPECT_EQ(player->gameObject()->name, "AudioClipManager");
  // The object belongs to no loaded scene, which is what lets it outlast a scene change.
  EXPECT_EQ(player->gameObject()->scene(), -1);
  EXPECT_STREQ(AudioClipManager::clipName(InGameSounds::birdFly), "birdFly");
  // Sounds is indexed by the enum's number. Fixing two values catches an entry added or removed
  // ahead of them, which would shift the later clips.
  EXPECT_EQ(static_cast<int>(InGameSounds::birdFly), 44);
  EXPECT_EQ(static_cast<int>(InGameSounds::ColorBlockerBlast), 34);
}

TEST_F(SoundTest, SoundSwitchedOffPlaysSilently) {
  SoundManager::IsMute = true;
  AudioClipManager::Instance()->Play(InGameSounds::MatchSound);
  h.frames(1);
  ASSERT_EQ(plays().size(), 1u);
  // Muting does not skip the call: the clip still reaches the backend, at volume 0.
  EXPECT_EQ(plays()[0].volume, 0);
}

TEST_F(SoundTest, FeedSoundsPlayByIndexWhenTheClipExists) {
  AudioClipManager* player = AudioClipManager::Instance();
  // Slot 0 is empty, slot 1 names a clip the table lacks and slot 2 is good. With -1 and 3 outside
  // the list, one of the five calls may play.
  player->FeedCharacterSounds = {"", "Unknown", "foxYelp"};
  for (int i : {-1, 0, 1, 2, 3}) player->PlayFeedSound(i);
  h.frames(1);
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0].clip, "foxYelp");
  EXPECT_FLOAT_EQ(plays()[0].volume, 1);
}

}  // namespace
