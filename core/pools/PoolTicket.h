#pragma once
// A description of a pool to make.
#include <string>
#include <utility>

#include "core/pools/Pool.h"

namespace quiver {

struct PoolTicket {
  std::string objectToPool;  // engine template name
  Pool::poolType type = Pool::poolType::Dynamic;
  int poolAmount = 20;
  Pool::emptyPoolBehavior emptyBehavior = Pool::emptyPoolBehavior::Expand;

  PoolTicket(std::string objectToPool_, Pool::poolType type_, int poolAmount_, Pool::emptyPoolBehavior emptyBehavior_)
      : objectToPool(std::move(objectToPool_)), type(type_), poolAmount(poolAmount_), emptyBehavior(emptyBehavior_) {}
  // The template is left to a subclass.
  PoolTicket(Pool::poolType type_, int poolAmount_, Pool::emptyPoolBehavior emptyBehavior_)
      : type(type_), poolAmount(poolAmount_), emptyBehavior(emptyBehavior_) {}
};

}  // namespace quiver
