#pragma once
// A presenter that shows its page inside the application raises these while the page is up
// (the advertising manager holds the banner and interstitials back meanwhile).
#include "engine/scene/Event.h"

namespace brisvane {

class IWebView {
 public:
  virtual ~IWebView() = default;
  engine::Event<> OnShowed;
  engine::Event<> OnClosed;
};

}  // namespace brisvane
