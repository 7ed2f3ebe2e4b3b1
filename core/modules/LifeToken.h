#pragma once
// A liveness token for plain records (containers held by value in components): a delayed call
// keeps a weak watch on the record's token and is skipped once the record is gone. Copies and
// moves get a fresh token, so a pending call never reaches a record it was not made for.
#include <memory>

namespace quiver {

class LifeToken {
 public:
  LifeToken() = default;
  LifeToken(const LifeToken&) {}
  LifeToken& operator=(const LifeToken&) { return *this; }
  std::weak_ptr<const void> Watch() const { return token_; }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace quiver
