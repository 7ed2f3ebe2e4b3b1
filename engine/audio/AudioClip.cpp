#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  if (AudioBackend* backend = AudioBackend::Current()) return backend->Clip(name);
  // No engine: nothing to cache in; the content's length is still honoured by a fresh backend.
  return Create(std::string(name), 1.f);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float length) {
  if (!(length > 0.f) || !std::isfinite(length)) length = 1.f;
  return std::make_shared<const AudioClip>(std::move(name), length);
}

}  // namespace engine
