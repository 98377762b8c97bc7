/*
 * Runs the SDL_mixer back end on real clips: decoding, playing voices by number, streaming one
 * long loop, and falling back to silence. The fixture opens a mixer on SDL's dummy driver before
 * each of its tests and closes it before SDL shuts down. Its tests mostly call the mixer directly
 * with voice numbers of their own; one hands it to the engine's AudioSystem and plays through an
 * AudioSource. The tests outside the fixture cover devices that are refused and the sizes of the
 * sound files.
 */
#include "engine/window/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/GameObject.h"
#include "support/Harness.h"

namespace engine {
namespace {

class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Only events are started here; bringing up the sound device is left to open(), which is why
    // the driver's name has to be in the environment first.
    SDL_Init(SDL_INIT_EVENTS);
    // SDL's dummy driver stands in for a sound card here.
    mixer = MixerAudioBackend::open(MixerAudioBackend::NullDevice::Accept);
    ASSERT_NE(mixer, nullptr);
  }
  void TearDown() override {
    // The mixer must go while SDL is still up. After a test that moved it into the engine this
    // does nothing, as the harness has already destroyed it.
    mixer.reset();
    SDL_Quit();
  }

  AudioBackend::Voice voice(const std::string& clip, bool loop) {
    const SoundTable& t = SoundTable::builtIn();
    return {clip, t.path(clip), 1, loop, 1};
  }

  std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerAudioBackendTest, EveryClipOfTheSoundTableDecodesToItsLength) {
  const SoundTable& t = SoundTable::builtIn();
  ASSERT_GT(t.size(), 0u);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may open with another format than was asked for, so the real one is queried. The
  // call returns 0 when no device is open.
  ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
  // SDL_mixer converts a chunk to the device's format when loading it, so its byte count gives its
  // length. At 44100 Hz, two channels and 16 bits, a second is 44100 * 2 * 16 / 8 = 176400 bytes.
  const double bytesPerSecond = frequency * channels * SDL_AUDIO_BITSIZE(format) / 8.0;
  for (const std::string& clip : t.names()) {
    Mix_Chunk* chunk = mixer->load(t.path(clip));
    ASSERT_NE(chunk, nullptr) << clip << ": " << t.path(clip);
    EXPECT_NEAR(chunk->alen / bytesPerSecond, t.length(clip), 0.03) << clip;
  }
}

TEST_F(MixerAudioBackendTest, VoicesPlayStopPauseAndResumeOnTheirOwnChannels) {
  // Looping clips cannot run out during the test, so a voice that falls silent was stopped or
  // paused.
  mixer->play(1, voice("bgm_loop", true));
  mixer->play(2, voice("Hint", true));
  EXPECT_TRUE(mixer->isPlaying(1));
  EXPECT_TRUE(mixer->isPlaying(2));
  mixer->pause(1);
  // SDL_mixer itself still counts a paused channel as playing, so the back end has to take the
  // pause into account.
  EXPECT_FALSE(mixer->isPlaying(1));
  EXPECT_TRUE(mixer->isPlaying(2));
  mixer->resume(1);
  EXPECT_TRUE(mixer->isPlaying(1));
  mixer->stop(1);
  EXPECT_FALSE(mixer->isPlaying(1));
  // A new voice may take the freed channel; stopping the old voice again must leave it alone.
  mixer->play(3, voice("Combo", true));
  mixer->stop(1);
  EXPECT_TRUE(mixer->isPlaying(3));
  mixer->stop(99);  // unknown voices are ignored
  EXPECT_TRUE(mixer->isPlaying(2));
}

TEST_F(MixerAudioBackendTest, MoreVoicesThanChannelsAllPlay) {
  // SDL_mixer starts with 8 channels, so 40 voices need more to be allocated. They are checked
  // only after the last has started, which would show an early voice cut off to make room.
  for (int v = 1; v <= 40; ++v) mixer->play(v, voice("Switch", true));
  for (int v = 1; v <= 40; ++v) EXPECT_TRUE(mixer->isPlaying(v)) << v;
}

TEST_F(MixerAudioBackendTest, AMissingFileIsLoggedAndDoesNotPlay) {
  AudioBackend::Voice v{"Nothing", "/nonexistent/none.ogg", 1, true, 1};
  mixer->play(1, v);
  EXPECT_FALSE(mixer->isPlaying(1));
}

TEST_F(MixerAudioBackendTest, OneLongLoopStreamsFromItsFileAndTheRestAreDecoded) {
  mixer->play(1, voice("GameBG", true));
  EXPECT_EQ(mixer->streamedVoice(), 1);
  EXPECT_EQ(mixer->decodedClips(), 0u);
  EXPECT_TRUE(mixer->isPlaying(1));
  mixer->pause(1);
  EXPECT_FALSE(mixer->isPlaying(1));
  mixer->resume(1);
  EXPECT_TRUE(mixer->isPlaying(1));
  // A second long loop while the first streams is decoded; so is a long clip that plays once.
  mixer->play(2, voice("MenuBG", true));
  mixer->play(3, voice("GameBG", false));
  EXPECT_TRUE(mixer->isPlaying(2));
  // MenuBG and GameBG. The second is decoded although voice 1 streams the same clip, because it
  // does not loop.
  EXPECT_EQ(mixer->decodedClips(), 2u);
  mixer->stop(1);
  EXPECT_FALSE(mixer->isPlaying(1));
  // 0 means that no voice streams, so voice numbers start at 1. Voice 2 keeps its decoded clip and
  // does not take over the stream.
  EXPECT_EQ(mixer->streamedVoice(), 0);
  EXPECT_TRUE(mixer->isPlaying(2));
  // Short loops are decoded.
  mixer->play(4, voice("Hint", true));
  EXPECT_EQ(mixer->streamedVoice(), 0);
}

TEST_F(MixerAudioBackendTest, AudioSourcesPlayThroughItWhenInstalled) {
  harness::Harness h;
  // The engine takes ownership below, so this pointer is good only while the harness keeps the
  // back end.
  MixerAudioBackend* raw = mixer.get();
  h.engine().system<AudioSystem>().setBackend(std::move(mixer));
  auto* source = GameObject::create("Music")->addComponent<AudioSource>("bgm_loop");
  source->loop = true;
  h.frames(1);
  ASSERT_TRUE(source->isPlaying());
  EXPECT_TRUE(raw->isPlaying(1));
  source->stop();
  h.frames(1);
  EXPECT_FALSE(raw->isPlaying(1));
}

// Run with no sound card, or with SDL's drivers that play nothing, the game plays silently, and no audio
// thread runs.
TEST(AudioDevice, ADeviceThatFailsOrPlaysNothingLeavesTheSilentBackEnd) {
  // The first driver cannot be opened; the other two open but nobody hears them. Called without
  // Accept, open() has to turn those down as well.
  for (const char* driver : {"nosuchdriver", "dummy", "disk"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    harness::Harness h;
    AudioSystem& audio = h.engine().system<AudioSystem>();
    audio.setBackend(MixerAudioBackend::open());
    EXPECT_NE(audio.silentBackend(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    SDL_Quit();
  }
  // Otherwise later tests in the same process would inherit the last driver of the loop.
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SoundFiles, TheGameClipsAreInTheTableAndTheFilesStaySmall) {
  const SoundTable& t = SoundTable::builtIn();
  for (const char* clip : {"Switch", "Drop", "MatchSound", "SpecialMatch", "WrongMove", "HorizontalVerticalPower",
                           "BombSoundFX", "MatchFive", "Rock", "Shaded", "Frozen", "Lock", "Treasure", "Combo", "Hint",
                           "SwitchDrop", "ChocolateGrow", "Gift", "PanelMove", "SurpriseEnemy", "ColorBlockerBlast",
                           "VerticalPower", "pick", "powerUpGenerate", "birdFly", "bgm_loop", "GameBG", "MenuBG",
                           "Button", "Popup", "LevelComplete"})
    EXPECT_TRUE(t.has(clip)) << clip;
  uintmax_t total = 0;
  for (const std::string& clip : t.names()) {
    std::error_code ec;
    // With an error code the call does not throw but returns the largest value on failure, so the
    // check must come before the size is added.
    uintmax_t size = std::filesystem::file_size(t.path(clip), ec);
    ASSERT_FALSE(ec) << clip << ": " << t.path(clip);
    if (t.length(clip) < 5) {
      EXPECT_LT(size, 16u * 1024) << clip;
    }
    total += size;
  }
  EXPECT_LT(total, 1024u * 1024);
}

}  // namespace
}  // namespace engine
