// One game frame that changes 50 preference values and commits, on a file store in a temp dir.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

struct Scratch {
  Scratch() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string rather
    // than a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-prefs-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Scratch() {
    // Passing an error code selects the overload that reports failure instead of throwing, since
    // an exception leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// 50 keys in the game's mix: mostly ints, some floats and strings.
std::vector<std::string> FrameKeys() {
  std::vector<std::string> keys;
  // Eight columns to a row: i = 7 gives _0_7, i = 8 gives _1_0, and the last key, i = 49, gives
  // _6_1.
  for (int i = 0; i < 50; ++i) keys.push_back("gridElementBullet_" + std::to_string(i / 8) + "_" + std::to_string(i % 8));
  return keys;
}

void BM_FrameOf50WritesThenCommit(benchmark::State& state) {
  // Declared before the store, so it is destroyed after it and the directory outlives the open
  // file.
  Scratch scratch;
  auto store = engine::PreferenceStore::OpenFile(scratch.path / "prefs.db");
  const auto keys = FrameKeys();
  int frame = 0;
  for (auto _ : state) {
    // Every value written depends on frame, so no pass repeats the values of the pass before.
    ++frame;
    for (size_t i = 0; i < keys.size(); ++i) {
      // The last digit of i picks the type, which gives 40 ints, 5 floats and 5 strings, and a key
      // keeps its type in every frame.
      if (i % 10 == 8) store->SetFloat(keys[i], static_cast<float>(frame) * 0.5f);
      else if (i % 10 == 9) store->SetString(keys[i], "offer_" + std::to_string(frame));
      else store->SetInt(keys[i], frame + static_cast<int>(i));
    }
    store->Commit();
  }
  // Counts single writes, so the reported rate spreads the cost of the commit over 50 of them.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_FrameOf50WritesThenCommit);

// The common frame: reads only, nothing to commit.
void BM_FrameOf50ReadsAndAnEmptyCommit(benchmark::State& state) {
  Scratch scratch;
  auto store = engine::PreferenceStore::OpenFile(scratch.path / "prefs.db");
  const auto keys = FrameKeys();
  // Seeds and commits outside the timed loop, so the reads find stored values and the timed Commit
  // has no new writes before it.
  for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
  store->Commit();
  for (auto _ : state) {
    int sum = 0;
    for (const auto& key : keys) sum += store->GetInt(key, -1);
    benchmark::DoNotOptimize(sum);
    store->Commit();
  }
}
BENCHMARK(BM_FrameOf50ReadsAndAnEmptyCommit);

}  // namespace

BENCHMARK_MAIN();
