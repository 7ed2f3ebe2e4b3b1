#pragma once

namespace quiver {

// Told the token count whenever it changes (the skip-it converters of the rewarded buttons).
class ISkipItCountListener {
 public:
  virtual ~ISkipItCountListener() = default;
  virtual void UpdateSkipItCount(int count) = 0;
};

}  // namespace quiver
