#pragma once
// Shows the translation of its key on the text element of its object while enabled, and again
// whenever the language changes. A blank translation leaves the text as it was.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

namespace brisvane {

class TMPTextLocalizer final : public engine::Behaviour {
 public:
  const std::string& key() const { return key_; }
  // Shows the new key's text at once while enabled.
  void SetKey(std::string key);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  std::string key_;
  engine::EventConnection languageConnection_ = 0;
};

}  // namespace brisvane
