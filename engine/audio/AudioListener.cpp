/*
 * Static access to the global volume and pause, which live in the AudioSystem of the current
 * engine, so a current engine must exist for these calls.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

float AudioListener::volume() { return Engine::current().system<AudioSystem>().volume(); }
void AudioListener::setVolume(float volume) { Engine::current().system<AudioSystem>().setVolume(volume); }
bool AudioListener::pause() { return Engine::current().system<AudioSystem>().paused(); }
void AudioListener::setPause(bool paused) { Engine::current().system<AudioSystem>().setPaused(paused); }

}  // namespace engine
