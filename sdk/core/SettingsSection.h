#pragma once
// One module's section of the settings asset, held by the kernel's Settings without knowing the
// module's settings type: T (with `Apply(const nlohmann::json&)`) is complete only where the
// module reads it. The section is applied on first read. An optional section exists only when
// the asset has it; a required one has its defaults without it.
#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace brisvane {

template <class T>
class SettingsSection {
 public:
  explicit SettingsSection(bool optional) : optional_(optional) {}

  // The asset's section (null: the asset lacks it); forgets what was read before.
  void SetSource(std::shared_ptr<const nlohmann::json> source) {
    source_ = std::move(source);
    value_.reset();
    loaded_ = false;
  }

  bool has_value() const { return Load() != nullptr; }
  explicit operator bool() const { return has_value(); }
  T* operator->() const { return Load(); }
  T& operator*() const { return *Load(); }
  // A section with its defaults, replacing what was there.
  T& emplace() {
    value_ = std::make_shared<T>();
    loaded_ = true;
    return *value_;
  }
  void reset() {
    value_.reset();
    loaded_ = true;
  }

 private:
  T* Load() const {
    if (!loaded_) {
      loaded_ = true;
      if (source_ || !optional_) {
        value_ = std::make_shared<T>();
        if (source_) value_->Apply(*source_);
      }
    }
    return value_.get();
  }

  bool optional_;
  std::shared_ptr<const nlohmann::json> source_;
  mutable std::shared_ptr<T> value_;
  mutable bool loaded_ = false;
};

}  // namespace brisvane
