#pragma once
// An integer pair (x, y): a range of rows or counts in the level tables.
namespace quiver {

struct IntPair {
  int x = 0;
  int y = 0;
};

}  // namespace quiver
