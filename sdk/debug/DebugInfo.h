#pragma once
// A read-only information line. With a text function it re-reads the text on every refresh; on the
// next frame after a change of text (or when enabled) it sizes its text automatically only when
// the text takes more than one line.
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "sdk/debug/DebugObjectWithStateUpdate.h"

namespace engine {
class Text;
}

namespace brisvane {

class DebugInfo final : public DebugObjectWithStateUpdate {
 public:
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Text> infoText;
  // Characters of the info text that fit one line.
  int charactersPerLine = 40;

  void Init(const std::string& text, std::function<std::string()> info);
  void UpdateActivity(bool isActive) override;
  bool autoSizing() const { return autoSizing_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void SetInfo(const std::string& text);
  std::function<std::string()> info_;
  bool sizeCheckPending_ = false;
  bool autoSizing_ = false;
};

}  // namespace brisvane
