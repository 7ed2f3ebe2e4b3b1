#pragma once
// The SDK's dependency container: bindings by type, kept in binding order, and the installers
// that make them. Main thread only. (The design's IServiceLocator is this class: its operations
// are templates over the bound type, which cannot be virtual.)
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "sdk/core/BindInfo.h"
#include "sdk/core/IServiceInstaller.h"
#include "sdk/core/TypeName.h"

namespace brisvane {

class ServiceLocator final : public IBindListener {
 public:
  struct InstallerInfo {
    std::shared_ptr<IServiceInstaller> installer;
    std::type_index type;
    bool IsInstalled = false;
  };

  ServiceLocator() = default;
  ~ServiceLocator() override = default;
  ServiceLocator(const ServiceLocator&) = delete;
  ServiceLocator& operator=(const ServiceLocator&) = delete;

  // A new binding for T, registered at once, for the caller to complete with a strategy. When T is
  // bound already: the warning "<T> is already binded! Skipped.", the first binding stays, and the
  // answer is an empty binding whose strategy calls do nothing.
  template <class T>
  Binding<T> Bind();
  // Answers whether a binding existed.
  template <class T>
  bool UnBind();
  template <class T>
  bool IsBound() const {
    return Find(typeid(T)) != nullptr;
  }
  // The binding's answer, or null (silently) when T is not bound.
  template <class T>
  std::shared_ptr<T> Resolve();
  // For every binding whose bound type is T or derives from T, in binding order, the resolved
  // value (null answers left out).
  template <class T>
  std::vector<std::shared_ptr<T>> ResolveMany();
  // The first of ResolveMany, or null.
  template <class T>
  std::shared_ptr<T> ResolveInterface();

  // Errors "Installer cannot be null." and warns "Installer already added: <type>" for a second
  // installer of the same type; an Instant installer is installed at once.
  void AddInstaller(std::shared_ptr<IServiceInstaller> installer);
  template <class T>
  bool RemoveInstaller();
  // Installs every record not installed yet, by ascending priority, ties in adding order.
  // Installers added while this runs are not part of the pass.
  void ProcessInstallers();
  const std::vector<InstallerInfo>& installers() const { return installers_; }

  // One callback per type, handed the binding of T the next time a strategy is set for it, then
  // dropped. A second one replaces the first with an error line.
  template <class T>
  void SubscribeToBind(std::function<void(const Binding<T>&)> callback);

  // Drops every binding and subscription.
  void Dispose();

  void OnStrategySet(const std::shared_ptr<IBindInfo>& info) override;

 private:
  IBindInfo* Find(std::type_index type) const;
  void Install(InstallerInfo& record);
  static void WarnAlreadyBound(const std::string& typeName);
  static void ErrorSubscriberReplaced(const std::string& typeName);
  static void WarnNullCallback();

  std::vector<std::pair<std::type_index, std::shared_ptr<IBindInfo>>> dependencies_;
  std::vector<InstallerInfo> installers_;
  std::vector<std::pair<std::type_index, std::function<void(const std::shared_ptr<IBindInfo>&)>>> bindSubscribers_;
};

template <class T>
Binding<T> ServiceLocator::Bind() {
  if (Find(typeid(T))) {
    WarnAlreadyBound(TypeName<T>());
    return Binding<T>();
  }
  auto info = std::make_shared<BindInfo<T>>(this, this);
  dependencies_.emplace_back(typeid(T), info);
  return Binding<T>(info);
}

template <class T>
bool ServiceLocator::UnBind() {
  for (auto it = dependencies_.begin(); it != dependencies_.end(); ++it) {
    if (it->first == typeid(T)) {
      dependencies_.erase(it);
      return true;
    }
  }
  return false;
}

template <class T>
std::shared_ptr<T> ServiceLocator::Resolve() {
  for (const auto& [type, info] : dependencies_) {
    if (type == typeid(T)) {
      auto keep = info;  // the strategy may bind or unbind while it runs
      return static_cast<BindInfo<T>&>(*keep).Resolve();
    }
  }
  return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> ServiceLocator::ResolveMany() {
  std::vector<std::shared_ptr<IBindInfo>> snapshot;
  snapshot.reserve(dependencies_.size());
  for (const auto& entry : dependencies_) snapshot.push_back(entry.second);
  std::vector<std::shared_ptr<T>> out;
  for (const auto& info : snapshot) {
    if (!info->template IsKindOf<T>()) continue;
    if (auto value = info->template CastTo<T>(info->ResolveUntyped())) out.push_back(std::move(value));
  }
  return out;
}

template <class T>
std::shared_ptr<T> ServiceLocator::ResolveInterface() {
  auto many = ResolveMany<T>();
  return many.empty() ? nullptr : many.front();
}

template <class T>
bool ServiceLocator::RemoveInstaller() {
  for (auto it = installers_.begin(); it != installers_.end(); ++it) {
    if (it->type == typeid(T)) {
      installers_.erase(it);
      return true;
    }
  }
  return false;
}

template <class T>
void ServiceLocator::SubscribeToBind(std::function<void(const Binding<T>&)> callback) {
  if (!callback) {
    WarnNullCallback();
    return;
  }
  auto erased = [callback = std::move(callback)](const std::shared_ptr<IBindInfo>& info) {
    callback(Binding<T>(std::static_pointer_cast<BindInfo<T>>(info)));
  };
  for (auto& entry : bindSubscribers_) {
    if (entry.first == typeid(T)) {
      ErrorSubscriberReplaced(TypeName<T>());
      entry.second = std::move(erased);
      return;
    }
  }
  bindSubscribers_.emplace_back(typeid(T), std::move(erased));
}

}  // namespace brisvane
