#pragma once
// Makes an object from a named template and answers its component of type T.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/TypeName.h"

namespace brisvane {

class ResourcesUtility {
 public:
  // The new object (named as the template, no suffix) under `parent`, or null with an error line
  // naming the path and the type when no template of that name has a T.
  template <class T>
  static T* LoadAndInstantiate(const std::string& path, engine::Transform* parent = nullptr) {
    if (!engine::Templates::Has(path)) {
      MissingTemplate(path, TypeName<T>());
      return nullptr;
    }
    engine::GameObject* made = engine::Templates::Instantiate(path, parent);
    T* component = made ? made->GetComponent<T>() : nullptr;
    if (!component) {
      if (made) engine::Object::DestroyImmediate(made);
      MissingTemplate(path, TypeName<T>());
      return nullptr;
    }
    made->SetName(path.substr(path.find_last_of('/') + 1));
    Brisvane::Logger().LogInfo("Instance of " + TypeName<T>() + " created from \"" + path + "\"");
    return component;
  }

 private:
  static void MissingTemplate(const std::string& path, const std::string& typeName);
};

}  // namespace brisvane
