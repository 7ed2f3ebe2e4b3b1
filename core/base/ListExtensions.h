#pragma once
// Random picks and other list operations over any indexable list (size() and operator[]).
// Draws come from the engine's global generator: Random::Range(a, b) is [a, b).
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Random.h"

namespace quiver {

class ListExtensions {
 public:
  // The element at a uniform index. An empty list has no element: a log line and a
  // default-constructed value.
  template <class List>
  static auto GetSingleRandomElement(const List& list) -> typename List::value_type {
    const int count = static_cast<int>(list.size());
    if (count == 0) {
      engine::Log::Error("ListExtensions.GetSingleRandomElement: the list is empty");
      return typename List::value_type{};
    }
    return list[static_cast<size_t>(engine::Random::Range(0, count))];
  }

  // `elementsCount` distinct elements in random order: every element gets a fresh random 128-bit
  // key and the list is ordered by it. More than the list holds yields all; zero or less, none.
  template <class List>
  static auto GetRandomElements(const List& list, int elementsCount) -> std::vector<typename List::value_type> {
    using Key = std::array<uint32_t, 4>;
    std::vector<std::pair<Key, size_t>> keyed;
    keyed.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      auto& random = engine::Random::Default();
      keyed.push_back({Key{random.NextUInt(), random.NextUInt(), random.NextUInt(), random.NextUInt()}, i});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<typename List::value_type> out;
    const size_t take = elementsCount <= 0 ? 0 : std::min(keyed.size(), static_cast<size_t>(elementsCount));
    for (size_t k = 0; k < take; ++k) out.push_back(list[keyed[k].second]);
    return out;
  }

  // `elementsCount` independent uniform picks; repeats possible. Zero or less (or an empty list)
  // yields none.
  template <class List>
  static auto GetRandomElementsWithRepeat(const List& list, int elementsCount)
      -> std::vector<typename List::value_type> {
    std::vector<typename List::value_type> out;
    const int count = static_cast<int>(list.size());
    if (count == 0) return out;
    for (int k = 0; k < elementsCount; ++k) out.push_back(list[static_cast<size_t>(engine::Random::Range(0, count))]);
    return out;
  }

  // Forward Fisher-Yates: for i from 0 to Count-2 swap i with a uniform j in [i, Count).
  template <class List>
  static void Shuffle(List& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i + 1 < count; ++i) {
      const int j = engine::Random::Range(i, count);
      using std::swap;
      swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }

  // The elements of `list` that `differsFrom` does not contain, in order; duplicates kept.
  template <class List, class Other>
  static auto GetDifference(const List& list, const Other& differsFrom) -> std::vector<typename List::value_type> {
    std::vector<typename List::value_type> out;
    for (size_t i = 0; i < list.size(); ++i)
      if (std::find(std::begin(differsFrom), std::end(differsFrom), list[i]) == std::end(differsFrom))
        out.push_back(list[i]);
    return out;
  }
};

}  // namespace quiver
