#pragma once
// The sound output of one engine. Headless it records what starts and runs every sound on virtual
// time: a sound ends after its clip length divided by its pitch (unscaled seconds, so the game's
// time scale does not stretch it) unless it loops; nothing advances while AudioListener::pause()
// is set. A service of each engine.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/context/EngineContext.h"
#include "engine/scene/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;
class AudioListener;

struct PlayRecord {
  int frame = 0;          // Time::frameCount() when it started
  std::string clip;
  float volume = 0.f;     // the source's volume times the one-shot scale
  float heardVolume = 0.f;  // volume after mute, the listener's global volume and its presence
  float pitch = 1.f;
  std::string source;     // the source's object name
  bool oneShot = false;
  bool loop = false;
};

class AudioBackend {
 public:
  explicit AudioBackend(EngineContext& engine);
  ~AudioBackend();
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  // Null without an engine and while the engine tears down.
  static AudioBackend* Current();

  // Everything started in the current engine, in order (empty without an engine).
  static const std::vector<PlayRecord>& Played();
  static void ClearPlayed();
  // Sounds running now (paused ones not counted).
  static int PlayingCount();

  // --- used by AudioSource / AudioListener / AudioClip ---
  struct Voice {
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.f;
    bool oneShot = false;
    bool paused = false;
    double time = 0.0;  // seconds into the clip
  };
  void Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
  void StopAll(const AudioSource& source);
  void SetPaused(const AudioSource& source, bool paused);
  Voice* MainVoice(const AudioSource& source);
  bool AnyRunning(const AudioSource& source) const;

  float volume = 1.f;
  bool pause = false;
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);

  std::shared_ptr<const AudioClip> Clip(std::string_view name);

 private:
  void Tick();
  void LoadClipLengths();

  EngineContext& engine_;
  EngineContext::HookId hook_ = 0;
  std::vector<Voice> voices_;
  std::vector<PlayRecord> played_;
  std::vector<Ref<AudioListener>> listeners_;
  bool warnedNoListener_ = false;
  bool clipsLoaded_ = false;
  std::map<std::string, float, std::less<>> lengths_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
