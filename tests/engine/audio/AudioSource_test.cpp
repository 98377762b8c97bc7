/*
 * Drives audio sources against a backend that records calls instead of making sound, so plays,
 * volumes, pauses and stops can be read back as data. A test sets up a source, steps the harness
 * by frames, then compares what the source says of itself (its time, whether it plays) with the
 * calls the backend received. The fixture swaps the resources path and reloads the sound table
 * around a test, because both are shared by the whole process and would otherwise leak into later
 * tests.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenAccessors.h"
#include "support/Harness.h"

using namespace engine;
using Kind = SilentAudioBackend::Kind;

namespace {

// A sound table of our own in the test's folder, so the tests do not hang on the game's clip lengths.
struct AudioTest : ::testing::Test {
  // A frame of 0.125 s is exact in binary, so sums of frames carry no rounding error: four frames
  // make exactly 0.5 s, and a test can name the very frame in which a clip ends.
  harness::Harness h{1, 0.125f};
  // Member initialisers run before SetUp, so this holds the path as it was before the test's
  // folder replaced it.
  std::filesystem::path savedResources = Application::resourcesPath();

  void SetUp() override {
    auto res = h.dataFolder() / "res";
    std::filesystem::create_directories(res);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before reload reads it.
    std::ofstream(res / "sound_table.json") << R"({"clips": {
      "Blip":  {"file": "blip.ogg",  "length": 0.5},
      "Music": {"file": "music.ogg", "length": 1.0},
      "Long":  {"file": "long.ogg",  "length": 4.0}}})";
    Application::setResourcesPath(res);
    SoundTable::reload();
  }
  void TearDown() override {
    // The path goes back before the reload; the other way round, the table of the test's folder
    // would stay loaded for the next test.
    Application::setResourcesPath(savedResources);
    SoundTable::reload();
  }

  SilentAudioBackend& backend() { return *Engine::current().system<AudioSystem>().silentBackend(); }
  // Clears playOnAwake, which is on by default, so that the plays a test counts are those it asked
  // for itself.
  AudioSource* source(const std::string& clip = "") {
    auto* s = GameObject::create("speaker")->addComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = clip;
    return s;
  }
  // Picks one voice out of the shared call list and keeps the order, so its life can be compared
  // as a sequence even while other sources play.
  std::vector<Kind> kindsOf(int voice) {
    std::vector<Kind> out;
    for (auto& c : backend().calls())
      if (c.voice == voice) out.push_back(c.kind);
    return out;
  }
};

// Starts its clip from update, in the middle of a frame.
struct PlaysInUpdate : Component {
  // Lets play run once: a play in each update would restart the clip, and its time would stay at
  // 0.
  bool done = false;
  void update() override {
    if (done) return;
    done = true;
    gameObject()->getComponent<AudioSource>()->play();
  }
};

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
  for (auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST_F(AudioTest, OneShotEndsAfterItsLengthInRealTimeEvenWithTimeStopped) {
  AudioSource* s = source();
  s->volume = 0.5f;
  Time::timeScale = 0;
  s->playOneShot("Blip", 0.5f);
  ASSERT_EQ(backend().plays().size(), 1u);
  auto play = backend().plays()[0];
  EXPECT_EQ(play.clip, "Blip");
  EXPECT_FLOAT_EQ(play.volume, 0.25f) << "source volume times the one-shot scale";
  EXPECT_FALSE(play.loop);
  h.frames(3);
  EXPECT_TRUE(s->isPlaying()) << "0.375 of 0.5 s";
  h.frames(1);
  EXPECT_FALSE(s->isPlaying()) << "ended after 0.5 s of real time though game time stood still";
  // The Stop comes from the source reaching its end, as the test itself calls no stop.
  EXPECT_EQ(kindsOf(play.voice), (std::vector<Kind>{Kind::Play, Kind::Stop}));
  EXPECT_EQ(backend().activeVoices(), 0u);
}

TEST_F(AudioTest, MainClipTimeFollowsRealTimeAndPitch) {
  AudioSource* s = source("Long");
  EXPECT_FLOAT_EQ(s->clipLength(), 4.0f);
  s->play();
  EXPECT_FLOAT_EQ(s->time(), 0) << "nothing heard yet in the frame it started";
  h.frames(1);
  EXPECT_FLOAT_EQ(s->time(), 0.125f);
  s->pitch = 2;
  // The new pitch counts from here on and leaves the time already heard alone: 0.125 + 4 × 0.125 ×
  // 2 = 1.125.
  h.frames(4);
  EXPECT_FLOAT_EQ(s->time(), 1.125f) << "pitch 2 plays twice as fast";
  s->play();
  EXPECT_FLOAT_EQ(s->time(), 0) << "play restarts";
  EXPECT_EQ(backend().plays().size(), 2u);
  EXPECT_EQ(backend().activeVoices(), 1u) << "the restarted voice was stopped";
}

TEST_F(AudioTest, ClipStartedDuringAFrameCountsFromThatFrame) {
  AudioSource* s = source("Blip");
  s->gameObject()->addComponent<PlaysInUpdate>();
  h.frames(1);
  ASSERT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0) << "started in this frame's update: nothing heard yet";
  // Three more frames make 0.375 s, short of 0.5. Had the starting frame counted too, the clip
  // would be at 0.5 s and over by now.
  h.frames(3);
  EXPECT_TRUE(s->isPlaying());
  h.frames(1);
  EXPECT_FALSE(s->isPlaying()) << "four frames of 0.125 s after the frame it started in";
}

TEST_F(AudioTest, LoopingClipPlaysUntilStopped) {
  AudioSource* s = source("Music");
  s->loop = true;
  s->play();
  EXPECT_TRUE(backend().plays().at(0).loop);
  // Three whole passes of the 1 s clip and 0.25 s of the fourth.
  h.advance(3.25);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.25f) << "time wraps on each loop";
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend().activeVoices(), 0u);
  EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(AudioTest, UnknownOrMissingClipWarnsAndDoesNotPlay) {
  AudioSource* s = source("Nope");
  log::startCapture();
  s->play();
  s->playOneShot("AlsoNope");
  auto lines = log::stopCapture();
  EXPECT_TRUE(anyLineHas(lines, "unknown clip \"Nope\""));
  EXPECT_TRUE(anyLineHas(lines, "unknown clip \"AlsoNope\""));
  EXPECT_FALSE(s->isPlaying());
  // An unknown name is turned away before the backend hears of it, so there is no voice to clean
  // up.
  EXPECT_TRUE(backend().calls().empty());
  h.frames(2);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsTimeAndListenerPauseSparesSourcesThatIgnoreIt) {
  AudioSource* s = source("Long");
  AudioSource* menu = source("Long");
  menu->ignoreListenerPause = true;
  s->play();
  menu->play();
  h.frames(2);
  s->pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  h.frames(4);
  EXPECT_FLOAT_EQ(s->time(), 0.25f) << "a paused source keeps its place";
  s->unPause();
  h.frames(1);
  EXPECT_FLOAT_EQ(s->time(), 0.375f);

  AudioListener::setPause(true);
  h.frames(2);
  EXPECT_FLOAT_EQ(s->time(), 0.375f);
  // This source ran through all nine frames so far, 2 + 4 + 1 + 2, and 9 × 0.125 = 1.125.
  EXPECT_FLOAT_EQ(menu->time(), 1.125f) << "ignores the listener's pause";
  AudioListener::setPause(false);
  h.frames(1);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  // The first play belongs to s, which was started before menu. Its own pause and the listener's
  // pause reach the backend as the same pair of calls.
  int voice = backend().plays()[0].voice;
  EXPECT_EQ(kindsOf(voice), (std::vector<Kind>{Kind::Play, Kind::Pause, Kind::Resume, Kind::Pause, Kind::Resume}));
}

TEST_F(AudioTest, VolumeMuteAndListenerVolumeReachTheBackend) {
  AudioSource* s = source("Long");
  s->volume = 0.8f;
  s->play();
  int voice = backend().plays()[0].voice;
  // Walks the whole list so that the latest match wins. Play counts as well, since it carries the
  // starting volume; -1 would mean the voice was given none.
  auto lastVolume = [&] {
    float v = -1;
    for (auto& c : backend().calls())
      if (c.voice == voice && (c.kind == Kind::Volume || c.kind == Kind::Play)) v = c.volume;
    return v;
  };
  EXPECT_FLOAT_EQ(lastVolume(), 0.8f);
  AudioListener::setVolume(0.5f);
  EXPECT_FLOAT_EQ(lastVolume(), 0.4f) << "the listener's volume applies at once";
  s->mute = true;
  // Mute and volume are plain fields, so a change to them is picked up when a frame runs.
  h.frames(1);
  EXPECT_FLOAT_EQ(lastVolume(), 0) << "muted";
  EXPECT_TRUE(s->isPlaying()) << "a muted source still plays";
  s->mute = false;
  s->volume = 3;  // a tween may overshoot
  h.frames(1);
  // The source's volume is clamped before the listener's is applied: 3 becomes 1, times 0.5 gives
  // 0.5. Clamping the product 1.5 would give 1.
  EXPECT_FLOAT_EQ(lastVolume(), 0.5f) << "volume is clamped to 1";
}

TEST_F(AudioTest, PlayOnAwakeAndDeactivationStopAndRestart) {
  // Objects made between beginBuild and endBuild wake at endBuild, which leaves time to set the
  // clip that playOnAwake will start.
  Engine::current().beginBuild();
  GameObject* g = GameObject::create("music");
  auto* s = g->addComponent<AudioSource>();
  s->clip = "Music";
  s->loop = true;
  EXPECT_TRUE(backend().calls().empty()) << "nothing plays before the object wakes";
  Engine::current().endBuild();
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake is on by default";
  g->setActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend().activeVoices(), 0u);
  g->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(backend().plays().size(), 2u);
}

TEST_F(AudioTest, DestroyedSourceStopsAndCopiesDoNotShareVoices) {
  AudioSource* s = source("Long");
  s->play();
  GameObject* copy = instantiate(s->gameObject());
  auto* c = copy->getComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip, "Long");
  EXPECT_FALSE(c->isPlaying()) << "a copy has the settings, not the playback";
  c->stop();
  // The original still sounds. A copied voice number would have let the copy's stop silence it and
  // bring this to 0.
  EXPECT_EQ(backend().activeVoices(), 1u);
  destroy(s->gameObject());
  h.frames(1);
  EXPECT_EQ(backend().activeVoices(), 0u);
  h.frames(2);  // the system must not touch the freed source
}

TEST_F(AudioTest, DisabledSourceCannotPlay) {
  AudioSource* s = source("Blip");
  s->setEnabled(false);
  log::startCapture();
  s->play();
  EXPECT_TRUE(anyLineHas(log::stopCapture(), "cannot play"));
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumeTweensReachAudioSources) {
  AudioSource* s = source();
  auto* access = TweenAccessors::volumeOf(*s);
  ASSERT_NE(access, nullptr);
  access->set(*s, 0.3f);
  EXPECT_FLOAT_EQ(s->volume, 0.3f);
  EXPECT_FLOAT_EQ(access->get(*s), 0.3f);
}
