#pragma once
// The fallback presenter: a component of the SDK root that hands the page to the platform's own
// web view (outside the game). The kernel adds it when no other presenter is bound (the module
// wires it in, see UseAsFallback).
#include <string>

#include "engine/scene/Component.h"
#include "sdk/core/IWebPresenter.h"

namespace brisvane {

class NativeWebPresenter final : public engine::Component, public IWebPresenter {
 public:
  // A blank URL is refused with a warning.
  void Show(const std::string& url) override;
  // Makes it the kernel's fallback presenter (Brisvane::SetWebPresenterFallback); the module's
  // configuration entry calls it.
  static void UseAsFallback();
};

}  // namespace brisvane
