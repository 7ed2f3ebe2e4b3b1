#pragma once
// Plays clips on an object. One main sound (Play / Stop / Pause, with `loop` and `time`) and any
// number of overlapping one-shots; `volume`, `pitch` and `mute` apply to all of them while they
// run. Disabling the source or deactivating its object stops it; a disabled source refuses to
// play (a warning). With `playOnAwake` (default) the clip starts each time the source is enabled.
#include <memory>
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  void SetClip(std::string_view clipName);

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to [0, 3]; 0 holds the sound where it is
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from the beginning (restarting it when it already plays).
  void Play();
  // Plays `clip` once beside whatever plays; `volumeScale` multiplies the volume.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
  // Stops the main sound and the one-shots.
  void Stop();
  void Pause();
  void UnPause();
  // A sound of this source runs (not paused).
  bool isPlaying() const;
  // Seconds into the main sound; 0 when it does not play.
  float time() const;
  void SetTime(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay(const char* call) const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.f;
  float pitch_ = 1.f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
};

}  // namespace engine
