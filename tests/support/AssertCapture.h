#pragma once
// Records failed assertions instead of stopping, for the lifetime of the object, so a test can
// check both that a misuse is reported and what the player build does after it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Assert.h"

namespace testing_support {

class AssertCapture {
 public:
  AssertCapture() {
    engine::Assert::SetHandler([this](std::string_view message, const char*, int) { failures.emplace_back(message); });
  }
  ~AssertCapture() { engine::Assert::SetHandler({}); }
  AssertCapture(const AssertCapture&) = delete;
  AssertCapture& operator=(const AssertCapture&) = delete;

  bool Contains(std::string_view fragment) const {
    return std::any_of(failures.begin(), failures.end(),
                       [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
  }

  std::vector<std::string> failures;
};

}  // namespace testing_support
