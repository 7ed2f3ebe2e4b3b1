#pragma once
// A sound by name and length. Lengths come from the content file "audio/clips.json":
//   { "clips": { "Click1": 0.25, "EnemyHit1": 0.4 } }      (seconds, > 0)
// A name the file does not list is a 1 s clip, with one log line per name and engine.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

  // The clip of that name for the current engine (cached there); null for an empty name.
  static std::shared_ptr<const AudioClip> Find(std::string_view name);
  // A clip outside the content (tests, generated sounds). Non-positive lengths become 1 s.
  static std::shared_ptr<const AudioClip> Create(std::string name, float length);

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds at pitch 1

 private:
  std::string name_;
  float length_;
};

}  // namespace engine
