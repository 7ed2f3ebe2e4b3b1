/*
 * Forwards the global volume and pause to the current engine's audio backend, which stores them,
 * and registers listeners there while they are enabled. Without a backend, setters do nothing and
 * getters report full volume and not paused.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace engine {

float AudioListener::volume() {
  AudioBackend* backend = AudioBackend::Current();
  return backend ? backend->volume : 1.f;
}

// A NaN or infinite volume becomes 1 instead of reaching the clamp.
void AudioListener::SetVolume(float volume) {
  if (AudioBackend* backend = AudioBackend::Current())
    backend->volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
}

bool AudioListener::pause() {
  AudioBackend* backend = AudioBackend::Current();
  return backend && backend->pause;
}

void AudioListener::SetPause(bool pause) {
  if (AudioBackend* backend = AudioBackend::Current()) backend->pause = pause;
}

void AudioListener::OnEnable() {
  if (AudioBackend* backend = AudioBackend::Current()) backend->AddListener(this);
}

void AudioListener::OnDisable() {
  if (AudioBackend* backend = AudioBackend::Current()) backend->RemoveListener(this);
}

}  // namespace engine
