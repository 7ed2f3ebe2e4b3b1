/*
 * The playing side of a sound source: it checks requests, then hands them to the engine's audio
 * backend, which owns the running voices. The source itself keeps only settings such as clip,
 * volume and pitch, so position and playing state are asked of the backend. Without a backend,
 * requests do nothing and queries report silence.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

// A sound already running keeps its old clip, because its voice holds its own reference; the new
// one is used from the next Play.
void AudioSource::SetClip(std::string_view clipName) { clip_ = AudioClip::Find(clipName); }

void AudioSource::SetVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f; }

void AudioSource::SetPitch(float pitch) { pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.f, 3.f) : 1.f; }

bool AudioSource::CanPlay(const char* call) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource: ") + call + " on \"" + name() + "\" refused: the source is disabled or inactive");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip_) {
    Log::Warning("AudioSource: Play on \"" + name() + "\" without a clip");
    return;
  }
  if (AudioBackend* backend = AudioBackend::Current()) backend->Start(*this, clip_, 1.f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log::Warning("AudioSource: PlayOneShot on \"" + name() + "\" without a clip");
    return;
  }
  // Zero still starts the one-shot, which is recorded and runs its length silently. There is no
  // upper limit, so a scale above 1 amplifies.
  if (!std::isfinite(volumeScale) || volumeScale < 0.f) volumeScale = 0.f;
  if (AudioBackend* backend = AudioBackend::Current()) backend->Start(*this, std::move(clip), volumeScale, true);
}

void AudioSource::Stop() {
  if (AudioBackend* backend = AudioBackend::Current()) backend->StopAll(*this);
}

void AudioSource::Pause() {
  if (AudioBackend* backend = AudioBackend::Current()) backend->SetPaused(*this, true);
}

void AudioSource::UnPause() {
  if (AudioBackend* backend = AudioBackend::Current()) backend->SetPaused(*this, false);
}

bool AudioSource::isPlaying() const {
  AudioBackend* backend = AudioBackend::Current();
  return backend && backend->AnyRunning(*this);
}

float AudioSource::time() const {
  AudioBackend* backend = AudioBackend::Current();
  const AudioBackend::Voice* voice = backend ? backend->MainVoice(*this) : nullptr;
  return voice ? static_cast<float>(voice->time) : 0.f;
}

// Moves only the main sound, not one-shots, and does nothing when none exists. Seeking to or past
// the end places it at the clip's length, so the next unpaused tick ends or wraps it.
void AudioSource::SetTime(float seconds) {
  AudioBackend* backend = AudioBackend::Current();
  if (AudioBackend::Voice* voice = backend ? backend->MainVoice(*this) : nullptr)
    voice->time = std::isfinite(seconds) ? std::clamp<double>(seconds, 0.0, voice->clip->length()) : 0.0;
}

// Happens on each enabling, not just the first; as disabling stops everything, the clip starts
// again from the beginning.
void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
