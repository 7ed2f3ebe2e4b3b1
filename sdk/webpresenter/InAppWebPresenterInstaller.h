#pragma once
// Binds IWebPresenter to an InAppWebPresenter on the SDK root (priority Instant). The component
// is added on the first lookup, so installing while the application loads, before the root
// exists, is safe; a destroyed presenter reads null.
#include "sdk/core/AbstractServiceInstaller.h"

namespace brisvane {

class InAppWebPresenterInstaller final : public AbstractServiceInstaller {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::Instant; }

 protected:
  void Install() override;
};

// The module's configuration entry: adds the installer when CoreSettings.UseInAppWebPresenter
// is set (otherwise the kernel's fallback presenter opens pages outside the game).
class WebPresenterConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane
