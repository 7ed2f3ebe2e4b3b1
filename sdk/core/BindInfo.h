#pragma once
// One binding of the service locator: how a bound type T is resolved. Made by
// `ServiceLocator::Bind<T>()` and completed with one strategy:
//   FromInstance(instance)     always that instance
//   FromMethod(getter)         the getter's answer on every resolve
//   AsSingleton<TImpl>(lazy)   one TImpl, made on the first resolve (at once when not lazy)
//   AsTransient<TImpl>()       a new TImpl on every resolve
// A made TImpl that is IResolvable gets ResolveDependencies(locator) once.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "sdk/core/IResolvable.h"
#include "sdk/core/TypeBases.h"

namespace brisvane {

class ServiceLocator;

class IBindInfo {
 public:
  virtual ~IBindInfo() = default;
  virtual std::type_index BoundType() const = 0;
  virtual bool HasStrategy() const = 0;
  // The resolved value as an untyped pointer to the bound type (null when nothing).
  virtual std::shared_ptr<void> ResolveUntyped() = 0;
  // The bound type's bases, recorded when the binding is made.
  virtual const TypeBases& Bases() const = 0;
  // Whether the bound type is U or derives from U (publicly, unambiguously): asked without
  // resolving.
  template <class U>
  bool IsKindOf() const {
    return Bases().IsKindOf(typeid(U));
  }
  // `value` (from ResolveUntyped) seen as a U, with the pointer adjusted for the base.
  template <class U>
  std::shared_ptr<U> CastTo(const std::shared_ptr<void>& value) const {
    void* base = Bases().Upcast(value.get(), typeid(U));
    return base ? std::shared_ptr<U>(value, static_cast<U*>(base)) : nullptr;
  }
};

// Told when a binding gets its strategy (the locator's bind subscriptions).
class IBindListener {
 public:
  virtual ~IBindListener() = default;
  virtual void OnStrategySet(const std::shared_ptr<IBindInfo>& info) = 0;
};

template <class T>
class BindInfo final : public IBindInfo, public std::enable_shared_from_this<BindInfo<T>> {
 public:
  using Getter = std::function<std::shared_ptr<T>()>;

  BindInfo(ServiceLocator* locator, IBindListener* listener)
      : locator_(locator), listener_(listener), bases_(&TypeBases::Of(typeid(T))) {}

  std::type_index BoundType() const override { return typeid(T); }
  const TypeBases& Bases() const override { return *bases_; }
  bool HasStrategy() const override { return static_cast<bool>(strategy_); }
  std::shared_ptr<T> Resolve() { return strategy_ ? strategy_() : nullptr; }
  std::shared_ptr<void> ResolveUntyped() override { return Resolve(); }

  void SetStrategy(Getter strategy) {
    strategy_ = std::move(strategy);
    if (listener_) listener_->OnStrategySet(this->shared_from_this());
  }
  ServiceLocator* locator() const { return locator_; }

 private:
  ServiceLocator* locator_;
  IBindListener* listener_;
  const TypeBases* bases_;
  Getter strategy_;
};

// What `Bind` answers. A refused binding (the type was bound already) is empty: it converts to
// false and its strategy calls do nothing, so a caller that chains on it is safe.
template <class T>
class Binding {
 public:
  Binding() = default;
  explicit Binding(std::shared_ptr<BindInfo<T>> info) : info_(std::move(info)) {}

  explicit operator bool() const { return static_cast<bool>(info_); }
  const std::shared_ptr<BindInfo<T>>& info() const { return info_; }

  Binding& FromInstance(std::shared_ptr<T> instance) {
    if (info_) info_->SetStrategy([instance] { return instance; });
    return *this;
  }
  Binding& FromMethod(typename BindInfo<T>::Getter getter) {
    if (info_ && getter) info_->SetStrategy(std::move(getter));
    return *this;
  }
  template <class TImpl = T>
  Binding& AsSingleton(bool lazyInitiate = true);
  template <class TImpl = T>
  Binding& AsTransient();

 private:
  std::shared_ptr<BindInfo<T>> info_;
};

namespace bind_detail {
template <class TImpl>
std::shared_ptr<TImpl> Create(ServiceLocator* locator) {
  auto made = std::make_shared<TImpl>();
  if constexpr (std::is_base_of_v<IResolvable, TImpl>) {
    if (locator) static_cast<IResolvable&>(*made).ResolveDependencies(*locator);
  }
  return made;
}
}  // namespace bind_detail

template <class T>
template <class TImpl>
Binding<T>& Binding<T>::AsSingleton(bool lazyInitiate) {
  static_assert(std::is_base_of_v<T, TImpl> || std::is_same_v<T, TImpl>, "the implementation must be a T");
  if (!info_) return *this;
  ServiceLocator* locator = info_->locator();
  // Kept before its dependencies are resolved, so a cycle back to T meets this same instance.
  auto slot = std::make_shared<std::shared_ptr<T>>();
  auto building = std::make_shared<bool>(false);
  auto getter = [slot, building, locator]() -> std::shared_ptr<T> {
    (void)locator;  // used only for implementations that resolve dependencies
    if (*slot || *building) return *slot;
    *building = true;
    auto made = std::make_shared<TImpl>();
    *slot = made;
    if constexpr (std::is_base_of_v<IResolvable, TImpl>) {
      if (locator) static_cast<IResolvable&>(*made).ResolveDependencies(*locator);
    }
    *building = false;
    return *slot;
  };
  if (!lazyInitiate) getter();
  info_->SetStrategy(getter);
  return *this;
}

template <class T>
template <class TImpl>
Binding<T>& Binding<T>::AsTransient() {
  static_assert(std::is_base_of_v<T, TImpl> || std::is_same_v<T, TImpl>, "the implementation must be a T");
  if (!info_) return *this;
  ServiceLocator* locator = info_->locator();
  info_->SetStrategy([locator]() -> std::shared_ptr<T> { return bind_detail::Create<TImpl>(locator); });
  return *this;
}

}  // namespace brisvane
