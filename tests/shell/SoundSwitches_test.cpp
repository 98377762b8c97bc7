// The older sound players: the board's playlist and effect slots with their replay guard, the game
// scene's sound buttons, and the older screens' player with its delayed starts and busy mascot source.
#include <gtest/gtest.h>

#include <fstream>

#include "board/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "goals/WinningConditions.h"
#include "shell/services/AudioPlayer.h"
#include "shell/services/FXToggle.h"
#include "shell/services/RPlayer.h"
#include "shell/services/SETTINGUTILS.h"
#include "shell/services/SoundManager.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::SilentAudioBackend;

namespace {

// Runs the older sound players against a silent backend that records calls, and judges them by the
// clips it was asked to play. SetUp writes a small sound table whose clip lengths set when a clip
// counts as finished, and switches() stores the player's music and sound choices. board() and
// addPlayer() assemble the board's player, while the derived fixture below assembles RPlayer. The
// play list grows through a whole test, so later counts include the earlier plays.
struct SoundSwitches : ::testing::Test {
  harness::Harness h{1, 0.01f};
  // Taken when the fixture is constructed, before SetUp redirects the path, so TearDown can put
  // the old folder back.
  std::filesystem::path savedResources = engine::Application::resourcesPath();
  GameObject* goals = nullptr;

  void SetUp() override {
    auto res = h.dataFolder() / "res";
    std::filesystem::create_directories(res);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before reload() reads it.
    std::ofstream(res / "sound_table.json") << R"({"clips": {
      "tuneA": {"file": "a.ogg", "length": 3}, "tuneB": {"file": "b.ogg", "length": 3},
      "pop": {"file": "p.ogg", "length": 0.3}, "clap": {"file": "c.ogg", "length": 0.5},
      "step": {"file": "s.ogg", "length": 0.5}}})";
    engine::Application::setResourcesPath(res);
    engine::SoundTable::reload();
    SoundManager::resetStatics();
    goals = GameObject::create("goals");
    // The playlist looks at this object to learn whether the level is over, so it has to exist
    // before a board is built.
    WinningConditions::obj = goals->addComponent<WinningConditions>();
  }
  void TearDown() override {
    // These statics point at objects owned by the harness, which is destroyed after TearDown.
    // Clearing them keeps the next test from seeing dead pointers.
    WinningConditions::obj = nullptr;
    GameManager::mee = nullptr;
    RPlayer::resetStatics();
    SoundManager::resetStatics();
    engine::Application::setResourcesPath(savedResources);
    engine::SoundTable::reload();
  }
  std::vector<std::string> plays() {
    std::vector<std::string> out;
    // Other recorded kinds of call are left out, and the order of the plays is kept.
    for (auto& c : h.engine().system<engine::AudioSystem>().silentBackend()->calls())
      if (c.kind == SilentAudioBackend::Kind::Play) out.push_back(c.clip);
    return out;
  }
  static void switches(bool music, bool sound) {
    engine::PlayerPrefs::setInt(SETTINGUTILS::musicKEY, music ? 1 : 0);
    engine::PlayerPrefs::setInt(SETTINGUTILS::soundKEY, sound ? 1 : 0);
    // Reading the switches back after both writes lets SETTINGUTILS pick up the new values. A test
    // may therefore call this again halfway through.
    SETTINGUTILS::GetSaved_MusicStatus();
    SETTINGUTILS::GetSaved_SoundStatus();
  }
  // A player on g with its effects source and the given playlist.
  static AudioPlayer* addPlayer(GameObject* g, std::vector<std::string> playlist) {
    auto* source = g->addComponent<engine::AudioSource>();
    // The source must not start by itself, or its play would be counted among those the player
    // asked for.
    source->playOnAwake = false;
    auto* ap = g->addComponent<AudioPlayer>();
    ap->player = source;
    ap->bgm = std::move(playlist);
    return ap;
  }
  // The board object with its player.
  AudioPlayer* board(std::vector<std::string> playlist) {
    h.engine().beginBuild();
    GameObject* g = GameObject::create("GameManagerPanel");
    auto* ap = addPlayer(g, std::move(playlist));
    GameManager::mee = g->addComponent<GameManager>();
    // The board's audioScript is joined to the player before endBuild, so both are wired when the
    // objects wake.
    GameManager::mee->audioScript = ap;
    h.engine().endBuild();
    return ap;
  }
};

TEST_F(SoundSwitches, ThePlaylistKeepsMusicGoingOnlyWhileTheLevelRunsAndMusicIsOn) {
  switches(false, true);
  AudioPlayer* ap = board({"tuneA", "tuneB"});
  // The wait of 4.5 s spans more than two of the 2 s periods in which a clip could be picked, so
  // the silence is not just a matter of timing.
  h.advance(4.5);
  EXPECT_TRUE(plays().empty()) << "music switched off";
  ap->toggleBGM();
  EXPECT_TRUE(ap->enableMusic);
  h.frames(1);
  EXPECT_TRUE(plays().empty()) << "the toggle sets the flag but plays nothing";

  // The player's own flag is already on from the toggle above. Turning on the stored switch is the
  // remaining condition for the playlist to start.
  switches(true, true);
  h.advance(2.0);
  ASSERT_EQ(plays().size(), 1u);
  // The clip ends after 3 s; the next is picked within 2 s of that.
  h.advance(4.0);
  EXPECT_EQ(plays().size(), 2u);
  ap->toggleBGM();
  EXPECT_FALSE(ap->enableMusic);
  EXPECT_FALSE(ap->bgmPlayer->isPlaying());
  // Switching back on resumes the clip. The final count is still 2, so resuming adds no Play call
  // to the record.
  ap->toggleBGM();
  EXPECT_TRUE(ap->bgmPlayer->isPlaying());
  // The 6 s that follow outlast the 3 s clip and the 2 s pick period, so a new clip would have had
  // time to start.
  WinningConditions::obj->isGameOver = true;
  h.advance(6.0);
  EXPECT_EQ(plays().size(), 2u) << "once the level is over a finished clip is not replaced";
}

TEST_F(SoundSwitches, AnEffectSlotIgnoresAReplayWithinATenthOfASecond) {
  switches(true, true);
  AudioPlayer* ap = board({});
  ap->matchSoundFx.audioClip = "pop";
  // The calls come at 0, 0.05 and 0.15 s. The second falls inside the tenth of a second and is
  // dropped, the third is past it, so two pops are recorded.
  ap->matchSoundFx.play();
  h.advance(0.05);
  ap->matchSoundFx.play();
  h.advance(0.1);  // 0.15 s after the first
  ap->matchSoundFx.play();
  h.frames(1);
  EXPECT_EQ(plays(), (std::vector<std::string>{"pop", "pop"}));
  // This moves past the replay guard, so the silence that follows is due to the switches and not
  // to the guard.
  h.advance(0.2);
  ap->enableSoundFX = false;
  ap->matchSoundFx.play();
  // The two conditions are tried one at a time: first the player's flag is off with the stored
  // switch on, then the other way round. Either one alone must silence the slot.
  switches(true, false);
  ap->enableSoundFX = true;
  ap->matchSoundFx.play();
  h.frames(1);
  EXPECT_EQ(plays().size(), 2u) << "effects off, or the sound switch off: silent";
}

TEST_F(SoundSwitches, TheSoundButtonsShowTheStateTheyStandFor) {
  switches(true, true);
  // The board has to exist before the buttons wake, because the toggle looks for the game manager
  // to find its player.
  AudioPlayer* ap = board({"tuneA"});
  h.engine().beginBuild();
  GameObject* holder = GameObject::create("Sound Buttons");
  auto* toggle = holder->addComponent<FXToggle>();
  // The toggle finds its buttons by these names, so they are part of what is being tested; the
  // type tells each tracker which click to report.
  const std::pair<const char*, soundButtonType> buttons[] = {{"FX Button on", soundButtonType::FX_ON},
                                                             {"FX Button off", soundButtonType::FX_OFF},
                                                             {"Music Button on", soundButtonType::MUSIC_ON},
                                                             {"Music Button off", soundButtonType::MUSIC_OFF}};
  std::vector<FXTracker*> trackers;
  for (auto [name, type] : buttons) {
    GameObject* b = GameObject::create(name);
    b->transform()->setParent(holder->transform(), false);
    auto* t = b->addComponent<FXTracker>();
    t->IamA = type;
    trackers.push_back(t);
  }
  h.engine().endBuild();
  h.advance(2.1);  // the playlist starts its clip
  ASSERT_FALSE(toggle->isScriptBroken);
  auto shown = [](const engine::Ref<GameObject>& g) { return g->activeSelf(); };
  EXPECT_TRUE(shown(toggle->FxOn));
  EXPECT_FALSE(shown(toggle->FxOff));
  EXPECT_TRUE(shown(toggle->MusicOn));
  // Clicking the visible "on" button turns effects off and shows its "off" partner, so each button
  // stands for the current state and not for the action.
  trackers[0]->onMouseUpAsButton();  // effects off
  EXPECT_FALSE(ap->enableSoundFX);
  EXPECT_TRUE(shown(toggle->FxOff));
  // The click goes through the toggle's own reference, which also proves that FxOff names a button
  // whose tracker turns effects on again.
  toggle->FxOff->getComponent<FXTracker>()->onMouseUpAsButton();
  EXPECT_TRUE(ap->enableSoundFX);
  trackers[2]->onMouseUpAsButton();  // music off
  EXPECT_FALSE(ap->enableMusic);
  EXPECT_TRUE(shown(toggle->MusicOff));
  EXPECT_FALSE(shown(toggle->MusicOn));

  // Without a playlist there are no music buttons.
  ap->bgm.clear();
  // Music was just switched off, so the "off" button was showing. With an empty playlist it has to
  // go as well.
  toggle->setDefaultOptions();
  EXPECT_FALSE(shown(toggle->MusicOn));
  EXPECT_FALSE(shown(toggle->MusicOff));
}

// The level scene hands the toggle its player and buttons, and each tracker its toggle, before they wake:
// those are the ones used, whatever else in the scene carries the names they would look for.
TEST_F(SoundSwitches, PartsHandedOverBeforeWakingAreTheOnesUsed) {
  switches(true, true);
  // This player sits on the named board object that a search would find. It must stay untouched by
  // the clicks below.
  AudioPlayer* decoyPlayer = board({"tuneA"});
  h.engine().beginBuild();
  AudioPlayer* ap = addPlayer(GameObject::create("Level Board"), {"tuneB"});
  GameObject::create("FX Button on");  // a decoy that a look-up by name would find first
  GameObject* decoyHolder = GameObject::create("Sound Buttons");
  decoyHolder->addComponent<FXToggle>();
  GameObject* holder = GameObject::create("Level Sound Buttons");
  auto* toggle = holder->addComponent<FXToggle>();
  toggle->ap = ap;
  // The slots have to stand in the numeric order of soundButtonType, because the loop casts the
  // same index to that type. Index 0 is FX_ON and fills FxOn.
  engine::Ref<GameObject>* slots[] = {&toggle->FxOn, &toggle->FxOff, &toggle->MusicOn, &toggle->MusicOff};
  std::vector<FXTracker*> trackers;
  for (int i = 0; i < 4; ++i) {
    GameObject* b = GameObject::create("Switch" + std::to_string(i));
    b->transform()->setParent(holder->transform(), false);
    auto* t = b->addComponent<FXTracker>();
    t->IamA = static_cast<soundButtonType>(i);
    // The master is set before endBuild, so the tracker has no need to look for a holder called
    // "Sound Buttons", which here would be the decoy.
    t->myMaster = toggle;
    *slots[i] = b;
    trackers.push_back(t);
  }
  h.engine().endBuild();
  ASSERT_FALSE(toggle->isScriptBroken);
  EXPECT_EQ(toggle->ap.get(), ap);
  EXPECT_EQ(toggle->FxOn->name, "Switch0");
  trackers[0]->onMouseUpAsButton();  // effects off, on the player handed over
  EXPECT_FALSE(ap->enableSoundFX);
  // Checking both players shows that the click reached the right one, not merely that some player
  // was switched.
  EXPECT_TRUE(decoyPlayer->enableSoundFX);
  EXPECT_TRUE(toggle->FxOff->activeSelf());
  EXPECT_FALSE(toggle->FxOn->activeSelf());
}

TEST_F(SoundSwitches, BrokenButtonWiringIsLoggedAndTheButtonsDoNothing) {
  // Capture starts before the object is created, so messages logged while it wakes are caught as
  // well. No board and no child buttons exist here, which gives both complaints a cause.
  engine::log::startCapture();
  GameObject::create("Sound Buttons")->addComponent<FXToggle>();
  h.frames(1);
  auto lines = engine::log::stopCapture();
  auto logged = [&](const char* text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(logged("Cannot find game manager script! revise the FXtoggle script!"));
  EXPECT_TRUE(logged("You changed the \"Sound Button\" game object! revise the FXtoggle script!"));
  auto* toggle = GameObject::find("Sound Buttons")->getComponent<FXToggle>();
  EXPECT_TRUE(toggle->isScriptBroken);
  // There is no expectation on this line: the test passes if the click returns without touching
  // the missing player or buttons.
  toggle->slaveClick(soundButtonType::FX_ON);  // nothing to reach, nothing happens
}

// Adds an RPlayer with five sources to the base fixture. The clip lists are short on purpose: one
// entry makes index 1 out of range, and "clap" and "step" can be told apart in the record.
struct OlderPlayer : SoundSwitches {
  RPlayer* make(bool music, bool sound) {
    // The switches are stored before the player is built, because it takes its mute flags from
    // them when it wakes.
    switches(music, sound);
    h.engine().beginBuild();
    GameObject* g = GameObject::create("RPlayer");
    auto* p = g->addComponent<RPlayer>();
    for (auto* slot : {&p->MUSICSOURCE, &p->SOUNDSOURCE, &p->SOURCE3, &p->SOURCE4, &p->SOURCE5}) {
      GameObject* s = GameObject::create("source");
      s->transform()->setParent(g->transform(), false);
      auto* source = s->addComponent<engine::AudioSource>();
      source->playOnAwake = false;
      *slot = source;
    }
    p->bg_music_clip = "tuneA";
    p->soundclips = {"pop"};
    p->source3clips = {"pop"};
    p->source4clips = {"clap", "step"};
    p->source5clips = {"clap", "step"};
    h.engine().endBuild();
    return p;
  }
};

TEST_F(OlderPlayer, ItsMutesComeFromTheStoredSwitchesAndItsOwnSwitches) {
  RPlayer* p = make(false, true);
  EXPECT_EQ(RPlayer::obj.get(), p);
  EXPECT_TRUE(p->ismutemusic);
  EXPECT_FALSE(p->ismutesound);
  h.frames(1);
  EXPECT_TRUE(plays().empty()) << "no music with music off";
  // The stored music switch is still off here; the player's own call is enough to lift the mute
  // and start the looping tune.
  p->EnableMusic();
  h.frames(1);
  EXPECT_EQ(plays(), std::vector<std::string>{"tuneA"});
  EXPECT_TRUE(p->MUSICSOURCE->loop);
  p->DisableSounds();
  p->PlayClip(0, 1000);
  h.frames(1);
  EXPECT_EQ(plays().size(), 1u);
  // Muting reaches the other effect sources too, not only the one PlayClip uses.
  EXPECT_TRUE(p->SOURCE5->mute);
  p->EnableSounds();
  p->PlayClip(0, 1000);
  // The list holds one clip, so index 1 must be ignored; "pop" appears once in the record, from
  // the call before.
  p->PlayClip(1, 1000);  // one past the list's end
  h.frames(1);
  EXPECT_EQ(plays(), (std::vector<std::string>{"tuneA", "pop"})) << "PlayClip starts at once";
}

TEST_F(OlderPlayer, EffectSourcesStartAfterTheirSampleDelayAndTheMascotsWaitsItsTurn) {
  RPlayer* p = make(true, true);
  h.frames(1);
  ASSERT_EQ(plays(), std::vector<std::string>{"tuneA"});
  p->PlaySource5Clip(0, 1000);  // 1000 samples: about 23 ms
  EXPECT_TRUE(p->SOURCE5->isPlaying()) << "playing from the call";
  // At 44,100 samples a second the delay is 22.7 ms. Nothing may be heard at 20 ms, and the clap
  // must have started by 30 ms.
  h.advance(0.02);
  EXPECT_EQ(plays().size(), 1u);
  h.advance(0.01);
  EXPECT_EQ(plays().back(), "clap");
  // This source gives way to a new request even in mid-clip, unlike the mascot's SOURCE4 below.
  p->PlaySource5Clip(1, 1000);  // cuts the clap
  h.advance(0.04);
  EXPECT_EQ(plays().back(), "step");
  EXPECT_EQ(p->SOURCE5->clip, "step");

  p->PlaySource4Clip(0, 1000);
  h.advance(0.1);
  // The clap starts at about 0.02 s and lasts 0.5 s, so it is still playing at 0.1 s and the
  // request is dropped, not queued. By 0.6 s it has ended and the same request is taken.
  p->PlaySource4Clip(1, 1000);  // the clap still plays: ignored
  h.advance(0.1);
  EXPECT_EQ(p->SOURCE4->clip, "clap");
  h.advance(0.4);
  p->PlaySource4Clip(1, 1000);
  h.advance(0.05);
  EXPECT_EQ(plays().back(), "step");
}

}  // namespace
