#pragma once
// One page of the panel: its sections by name, laid out in ContentParent.
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

namespace brisvane {

class ContentSection;

class TabContent final : public engine::Component {
 public:
  std::map<std::string, engine::Ref<ContentSection>> ContentSections;
  engine::Ref<engine::RectTransform> ContentParent;

  ContentSection* GetSection(const std::string& label) const;
  // A new section from the template, or the existing one with the warning
  // "Section with label <name> already exists".
  ContentSection* AddSection(const std::string& label, const std::string& sectionTemplate);
};

}  // namespace brisvane
