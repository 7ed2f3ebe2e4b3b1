/*
 * Simulates sound playback without a device: starting a sound appends a record to a log and a
 * voice to the running list, and a tick in the Input phase moves voices forward until their clips
 * end. A source has at most one main voice but any number of one-shots. Voices hold their source
 * by Ref and share their clip, so a destroyed source is noticed and a clip outlives its last
 * outside user. Clip lengths are read from content on the first request.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {




constexpr const char* kClipsAsset = "audio/clips";

}  // namespace

AudioBackend* AudioBackend::Current() { return EngineContext::Find<AudioBackend>(); }

AudioBackend::AudioBackend(EngineContext& engine) : engine_(engine) {
  // Time passes between frames: sounds advance by the last frame's length before anything plays.
  hook_ = engine_.AddHook(FramePhase::Input, [this] { Tick(); }, HookOrder::Audio);
}

AudioBackend::~AudioBackend() { engine_.RemoveHook(hook_); }

const std::vector<PlayRecord>& AudioBackend::Played() {
  // Gives the returned reference something to point at when there is no engine.
  static const std::vector<PlayRecord> none;
  AudioBackend* backend = Current();
  return backend ? backend->played_ : none;
}

void AudioBackend::ClearPlayed() {
  if (AudioBackend* backend = Current()) backend->played_.clear();
}

int AudioBackend::PlayingCount() {
  AudioBackend* backend = Current();
  if (!backend) return 0;
  return static_cast<int>(std::count_if(backend->voices_.begin(), backend->voices_.end(),
                                         [](const Voice& v) { return v.source && !v.paused; }));
}

void AudioBackend::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot) {
  // Playing again restarts the source's main sound, while its one-shots go on.
  if (!oneShot) std::erase_if(voices_, [&](const Voice& v) { return v.source.get() == &source && !v.oneShot; });
  // Must come before the check below, which dereferences each listener without a null test.
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
  const bool heard = std::any_of(listeners_.begin(), listeners_.end(),
                                 [](const Ref<AudioListener>& l) { return l->isActiveAndEnabled(); });
  if (!heard && !warnedNoListener_) {
    warnedNoListener_ = true;
    Log::Warning("Audio: no enabled audio listener in the scene; sounds play unheard");
  }
  PlayRecord record;
  record.frame = Time::frameCount();
  record.clip = clip->name();
  record.volume = source.volume() * volumeScale;
  // A source at volume 0.5 with scale 0.8 records 0.4, and a global volume of 0.5 makes the heard
  // value 0.2. This is fixed at the start; later volume changes do not touch the record.
  record.heardVolume = heard && !source.mute() ? record.volume * volume : 0.f;
  record.pitch = source.pitch();
  record.source = source.gameObject() ? source.gameObject()->name() : std::string();
  record.oneShot = oneShot;
  record.loop = !oneShot && source.loop();
  played_.push_back(std::move(record));
  voices_.push_back(Voice{Ref<AudioSource>(&source), std::move(clip), volumeScale, oneShot, false, 0.0});
}

void AudioBackend::StopAll(const AudioSource& source) {
  std::erase_if(voices_, [&](const Voice& v) { return !v.source || v.source.get() == &source; });
}

// Affects only voices that exist now; a sound started afterwards runs unpaused.
void AudioBackend::SetPaused(const AudioSource& source, bool paused) {
  for (Voice& v : voices_)
    if (v.source.get() == &source) v.paused = paused;
}

// The pointer leads into the voice list, so it must not be kept across a call that starts or
// removes voices.
AudioBackend::Voice* AudioBackend::MainVoice(const AudioSource& source) {
  for (Voice& v : voices_)
    if (v.source.get() == &source && !v.oneShot) return &v;
  return nullptr;
}

bool AudioBackend::AnyRunning(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source.get() == &source && !v.paused; });
}

void AudioBackend::AddListener(AudioListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.emplace_back(listener);
}

void AudioBackend::RemoveListener(AudioListener* listener) {
  std::erase_if(listeners_, [listener](const Ref<AudioListener>& l) { return !l || l.get() == listener; });
}

void AudioBackend::Tick() {
  // Runs even while everything is paused, and must precede the advance below, which reads each
  // source's pitch unchecked.
  std::erase_if(voices_, [](const Voice& v) { return !v.source; });
  if (pause) return;
  const double dt = Time::unscaledDeltaTime();
  std::erase_if(voices_, [dt](Voice& v) {
    if (v.paused) return false;
    // Pitch is read on each tick, so changing it affects a running sound: at pitch 2 a 1 s clip
    // lasts half a second, at pitch 0 it stays where it is.
    v.time += dt * v.source->pitch();
    const double length = v.clip->length();
    // A hair of tolerance: sixty float frame lengths of 1/60 s must end a 1 s clip.
    if (v.time + 1e-6 < length) return false;
    if (!v.oneShot && v.source->loop()) {
      // Keeps the overshoot so loops do not drift: 1.05 s into a 1 s clip carries on at 0.05 s.
      v.time = std::fmod(v.time, length);
      return false;
    }
    return true;
  });
}

void AudioBackend::LoadClipLengths() {
  clipsLoaded_ = true;
  const nlohmann::json json = Resources::LoadJson(kClipsAsset);
  JsonRead::AssetScope scope(kClipsAsset);
  const nlohmann::json& clips = JsonRead::Section(json, "clips");
  for (auto it = clips.begin(); it != clips.end(); ++it) {
    // Anything but a number becomes -1 and so fails the check below, which is written as a
    // negation to catch NaN too.
    const float length = it.value().is_number() ? it.value().get<float>() : -1.f;
    if (!(length > 0.f) || !std::isfinite(length)) {
      Log::Warning(std::string("Audio: clip \"") + it.key() + "\" in " + kClipsAsset +
                   ".json has no positive length; 1 s");
      continue;
    }
    lengths_.emplace(it.key(), length);
  }
}

std::shared_ptr<const AudioClip> AudioBackend::Clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // Deferred to the first clip not yet cached, and done once per backend even if the file gives no
  // lengths.
  if (!clipsLoaded_) LoadClipLengths();
  float length = 1.f;
  if (auto it = lengths_.find(name); it != lengths_.end())
    length = it->second;
  else
    Log::Warning("Audio: clip \"" + std::string(name) + "\" is not listed in " + kClipsAsset + ".json; it lasts 1 s");
  auto clip = AudioClip::Create(std::string(name), length);
  // Unlisted names are cached as well, which keeps the warning to one per name.
  clips_.emplace(std::string(name), clip);
  return clip;
}

}  // namespace engine
