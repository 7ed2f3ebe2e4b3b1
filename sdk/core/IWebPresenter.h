#pragma once
// Shows a web page (the privacy-policy and terms links) to the player.
#include <string>

namespace brisvane {

class IWebPresenter {
 public:
  virtual ~IWebPresenter() = default;
  virtual void Show(const std::string& url) = 0;
};

}  // namespace brisvane
