/*
 * Drives the sound services through AudioClipManager and reads the results from the sources and
 * from the play calls the silent backend records. The fixture writes a small sound table, points
 * the resources path at it and reloads, so clip lengths are known and simulated time can outlast
 * them. Effects go from the clip manager to the pooled sources of SoundManager, and in-game music
 * goes to the single source of BGSoundManager. Path, table and statics are shared by the whole
 * process, so they are put back after each test. A play is read from the backend after a frame has
 * run, while source volumes and pool size are checked right after the call.
 */
#include "shell/services/AudioClipManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "shell/services/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "shell/services/BGSoundManager.h"
#include "shell/services/PopUpSoundAnim.h"
#include "support/Harness.h"

using engine::SilentAudioBackend;

namespace {

// A sound table of the test's own with a few of the in-game clips.
struct SoundTest : ::testing::Test {
  harness::Harness h;
  // Taken when the fixture is constructed, before SetUp redirects the path, so TearDown has the
  // real folder to go back to.
  std::filesystem::path savedResources = engine::Application::resourcesPath();

  void SetUp() override {
    auto res = h.dataFolder() / "res";
    std::filesystem::create_directories(res);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the reload below reads it. The lengths matter later: the tests advance time past 0.5
    // or 0.2 to make a source idle.
    std::ofstream(res / "sound_table.json") << R"({"clips": {
      "MatchSound": {"file": "m.ogg", "length": 0.5},
      "Drop": {"file": "d.ogg", "length": 0.2},
      "BombSoundFX": {"file": "b.ogg", "length": 0.5},
      "Rock": {"file": "r.ogg", "length": 0.5},
      "BG": {"file": "bg.ogg", "length": 9},
      "foxYelp": {"file": "f.ogg", "length": 0.3}}})";
    // The path has to change before the reload, or the table would be read from the old folder
    // again. TearDown keeps the same order for the same reason.
    engine::Application::setResourcesPath(res);
    engine::SoundTable::reload();
    SoundManager::resetStatics();
  }
  void TearDown() override {
    SoundManager::resetStatics();
    engine::Application::setResourcesPath(savedResources);
    engine::SoundTable::reload();
  }
  // Returns a copy of the calls recorded so far, so a result kept in a variable does not grow with
  // later frames.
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
  // No time passes between these calls, so the clips overlap and one frame starts them together.
  // The recorded order is still the call order, which lets the loop below match by index.
  for (auto [sound, volume] : cases) player->Play(sound);
  h.frames(1);
  auto got = plays();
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
  // Drop has an entry in the table, so silence here comes from the emptied slot: the name in the
  // list decides, not the enum value alone.
  player->Sounds[static_cast<int>(InGameSounds::Drop)].clear();
  player->Play(InGameSounds::Drop);
  h.frames(1);
  EXPECT_TRUE(plays().empty());
  // The valid range is 0 to kSoundCount - 1. Both neighbours just outside it must be refused
  // without touching the list.
  EXPECT_FALSE(player->canPlay(-1));
  EXPECT_FALSE(player->canPlay(AudioClipManager::kSoundCount));
  EXPECT_TRUE(player->canPlay(static_cast<int>(InGameSounds::MatchSound)));
}

TEST_F(SoundTest, TheMusicSlotLoopsOnTheMusicPlayerAndFadesUpToFullVolume) {
  EXPECT_FLOAT_EQ(BGSoundManager::Instance()->source()->volume, 0.75f);
  AudioClipManager::Instance()->Play(InGameSounds::BG);
  // Read before any frame runs, so Play itself must drop the volume from 0.75 to 0.1 and not leave
  // that to the fade's first step.
  EXPECT_FLOAT_EQ(BGSoundManager::Instance()->source()->volume, 0.1f) << "the fade starts from a tenth";
  h.frames(1);
  auto got = plays();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].clip, AudioClipManager::clipName(InGameSounds::BG));
  EXPECT_TRUE(got[0].loop);
  engine::AudioSource* music = BGSoundManager::Instance()->source();
  EXPECT_LT(music->volume, 1.0f) << "it fades in";
  // Long enough for the fade to have ended, which is why the volume is then compared with full
  // volume and not with a point on the way.
  h.advance(1.6);
  EXPECT_NEAR(music->volume, 1.0f, 1e-4);
}

TEST_F(SoundTest, ThePlayerBelongsToItsSceneAndTheServicesOutliveIt) {
  // The scene is built empty, so what is found after the load has either survived it or been made
  // on demand.
  h.engine().registerScene("Next", [] {});
  AudioClipManager* player = AudioClipManager::Instance();
  EXPECT_EQ(AudioClipManager::Instance(), player);
  EXPECT_EQ(player->gameObject()->name, "AudioClipManager");
  player->Play(InGameSounds::MatchSound);
  player->Play(InGameSounds::BG);
  h.engine().loadScene("Next");
  h.frames(1);
  EXPECT_NE(AudioClipManager::Instance(), player) << "a new scene has its own list";
  // One source, because MatchSound took one from the pool while BG went to the music player.
  EXPECT_EQ(SoundManager::Instance()->AudioSources.size(), 1u) << "the pool survives the scene";
  EXPECT_TRUE(BGSoundManager::Instance()->source()->isPlaying()) << "so does the music";
  EXPECT_STREQ(AudioClipManager::clipName(InGameSounds::birdFly), "birdFly");
  // The enum value is the index into a scene's Sounds list, so inserting or reordering entries
  // would make existing lists play the wrong clips. These two numbers pin the order.
  EXPECT_EQ(static_cast<int>(InGameSounds::birdFly), 44);
  EXPECT_EQ(static_cast<int>(InGameSounds::ColorBlockerBlast), 34);
}

TEST_F(SoundTest, OverlappingEffectsGrowThePoolWhichThenReusesItsFirstIdleSource) {
  AudioClipManager* player = AudioClipManager::Instance();
  // Ten calls without a frame between them: no clip can have finished, so each call needs a source
  // of its own.
  for (int i = 0; i < 10; ++i) player->Play(InGameSounds::MatchSound);
  SoundManager* pool = SoundManager::Instance();
  ASSERT_EQ(pool->AudioSources.size(), 10u);
  // Names count from 1, so index 0 is AudioSource1 and index 9 is AudioSource10.
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(pool->AudioSources[i]->gameObject()->name, "AudioSource" + std::to_string(i + 1));
  h.advance(0.6);  // the clips' length
  player->Play(InGameSounds::Drop);
  EXPECT_EQ(pool->AudioSources.size(), 10u) << "idle sources are reused";
  engine::AudioSource* first = pool->AudioSources[0]->source();
  EXPECT_TRUE(pool->AudioSources[0]->isPlayingClip);
  EXPECT_FLOAT_EQ(first->volume, 0.075f);
  // Drop lasts 0.2, so after 0.3 the first source is idle again and Rock lands on it, replacing
  // the 0.075 left by Drop.
  h.advance(0.3);
  player->Play(InGameSounds::Rock);
  EXPECT_FLOAT_EQ(first->volume, 1.0f) << "each effect sets its own volume";
  EXPECT_EQ(pool->AudioSources[0]->gameObject()->transform()->parent(), pool->transform());
}

TEST_F(SoundTest, TheSoundSwitchMutesEverySourceAndNewSourcesStartMuted) {
  AudioClipManager* player = AudioClipManager::Instance();
  player->Play(InGameSounds::MatchSound);
  SoundManager::setIsMute(true);
  player->Play(InGameSounds::Rock);  // the first is still busy: a second source, made while muted
  SoundManager* pool = SoundManager::Instance();
  ASSERT_EQ(pool->AudioSources.size(), 2u);
  EXPECT_TRUE(pool->AudioSources[0]->source()->mute);
  EXPECT_TRUE(pool->AudioSources[1]->source()->mute);
  EXPECT_TRUE(pool->AudioSources[1]->isPlayingClip) << "silent, yet busy for the clip's length";
  SoundManager::setIsMute(false);
  EXPECT_FALSE(pool->AudioSources[0]->source()->mute);
  EXPECT_FALSE(pool->AudioSources[1]->source()->mute);
  // The argument is a percentage: 40 becomes a source volume of 0.4.
  SoundManager::SetVolume(40);
  EXPECT_FLOAT_EQ(pool->AudioSources[1]->source()->volume, 0.4f);
}

TEST_F(SoundTest, OtherFormsStartTheMusicAsItIsAndPlayEffectsAtFullVolume) {
  AudioClipManager* player = AudioClipManager::Instance();
  player->Play(InGameSounds::BG);
  h.advance(1.6);
  engine::AudioSource* music = BGSoundManager::Instance()->source();
  ASSERT_NEAR(music->volume, 1.0f, 1e-4);
  h.advance(2);
  // 1.6 plus 2 seconds have passed, and the clip is 9 long, so the position is past 3 without
  // having looped.
  EXPECT_GT(music->time(), 3.0f);
  player->Play(MenuSounds::BG);
  EXPECT_NEAR(music->volume, 1.0f, 1e-4) << "no fade";
  EXPECT_LT(music->time(), 0.01f) << "the same music starts over";
  // The same Drop that plays at 0.075 through the InGameSounds form plays at 1 when given as a
  // plain int.
  player->Play(static_cast<int>(InGameSounds::Drop));
  h.frames(1);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->AudioSources[0]->source()->volume, 1.0f);
  player->Sounds.resize(3);
  player->Play(LevelSelectionSounds::SlideOut);  // beyond this scene's list: nothing
  // Drop started one frame ago and still holds its source, so a sound that did play would have
  // needed a second one.
  EXPECT_EQ(SoundManager::Instance()->AudioSources.size(), 1u);
}

TEST_F(SoundTest, ThePageSoundPlaysAfterItsWaitAndOnlyForItsTwoIndexes) {
  auto* holder = engine::GameObject::create("page");
  auto* anim = holder->addComponent<PopUpSoundAnim>();
  // The test table has no popup clip, so the slot is pointed at one it does have.
  AudioClipManager::Instance()->Sounds[static_cast<size_t>(InGameSounds::Popup)] = "Rock";
  anim->startRoutine(anim->playPageAnimSound(0.5f, 1));
  // Index 2 would be due at 0.1. The silence at 0.4 shows it is refused, and the single play at
  // 0.6 is the one for index 1.
  anim->startRoutine(anim->playPageAnimSound(0.1f, 2));
  h.advance(0.4);
  EXPECT_TRUE(plays().empty());
  h.advance(0.2);
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0].clip, "Rock");
}

TEST_F(SoundTest, SoundSwitchedOffPlaysSilently) {
  // Set directly, before a source exists, so the source made by Play has to pick the flag up
  // itself. The play is still recorded, with volume 0.
  SoundManager::IsMute = true;
  AudioClipManager::Instance()->Play(InGameSounds::MatchSound);
  h.frames(1);
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0].volume, 0);
}

TEST_F(SoundTest, FeedSoundsPlayByIndexWhenTheClipExists) {
  AudioClipManager* player = AudioClipManager::Instance();
  // Index 0 has no name, 1 names a clip missing from the table, and -1 and 3 fall outside the
  // list, so of the five calls just index 2 is heard.
  player->FeedCharacterSounds = {"", "Unknown", "foxYelp"};
  for (int i : {-1, 0, 1, 2, 3}) player->PlayFeedSound(i);
  h.frames(1);
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0].clip, "foxYelp");
  EXPECT_FLOAT_EQ(plays()[0].volume, 1);
}

// Every clip the scenes' sound lists can name is in the built-in table, with its file in resources/sounds/.
TEST(SoundTable, EveryClipOfTheSoundListsHasItsFile) {
  // No SoundTest fixture here: the reload must read the real resources folder, not the small test
  // table.
  harness::Harness h;
  engine::SoundTable::reload();
  const engine::SoundTable& table = engine::SoundTable::builtIn();
  std::vector<std::string> clips;
  for (int i = 0; i < AudioClipManager::kSoundCount; ++i) clips.push_back(AudioClipManager::clipName(static_cast<InGameSounds>(i)));
  for (const char* c : {"GameBG", "MenuBG", "MapBG", "Logo_sd", "titleLetter1", "titleLetter2", "titleLetter3",
                        "titleLetter4", "titleMove", "titleWord", "charFall", "charBounceUp", "charBounceDown"})
    clips.push_back(c);
  for (const std::string& clip : clips) {
    SCOPED_TRACE(clip);
    // Stops at the first missing clip, since path and length mean nothing without an entry.
    ASSERT_TRUE(table.has(clip));
    EXPECT_TRUE(std::filesystem::is_regular_file(table.path(clip)));
    EXPECT_GT(table.length(clip), 0);
  }
}

}  // namespace
