#include "scenes/OlderSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "scenes/SceneObjects.h"
#include "shell/services/RPlayer.h"

namespace scenes {

RPlayer* addOlderSoundPlayer(const std::string& music, bool playMusic) {
  engine::GameObject* g = engine::GameObject::create("RPlayer");
  engine::AudioSource* sources[5];
  for (engine::AudioSource*& s : sources) {
    s = g->addComponent<engine::AudioSource>();
    s->playOnAwake = false;
  }
  sources[0]->loop = true;
  RPlayer* player = nullptr;
  assembleAsleep(g, [&] {
    player = g->addComponent<RPlayer>();
    player->MUSICSOURCE = sources[0];
    player->SOUNDSOURCE = sources[1];
    player->SOURCE3 = sources[2];
    player->SOURCE4 = sources[3];
    player->SOURCE5 = sources[4];
    player->bg_music_clip = music;
    player->PlayMusicDefault = playMusic && !music.empty();
    // Slots as the older screens call them: clicks 0, a star of the bar 1, the complete page's count-up and
    // its second and third stars 3 to 5; the pet 0; the mascot's walk and clap 0, its other turn 1, the
    // complete page 3; closes 0, the complete page 7, rewards 8.
    player->soundclips = {"Button", "GamePlayStar", "Popup", "SurpriseCoins", "LevelCompleteStar2", "LevelCompleteStar3"};
    player->source3clips = {"birdFly"};
    player->source4clips = {"charBounceUp", "charFall", "charBounceDown", "LevelComplete"};
    player->source5clips = {"SlideOut", "Popup", "Switch", "Hint", "pick", "Drop", "Gift", "LevelCompleteStar",
                            "SurpriseCoins"};
  });
  return player;
}

}  // namespace scenes
