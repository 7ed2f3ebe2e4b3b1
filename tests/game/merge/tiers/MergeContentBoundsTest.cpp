// Merge content builds the board, its pool and the reels object by object: a count out of bounds
// (one number set to the largest int once exhausted memory) is refused with a line naming the file
// and the field, and the shipped value is kept.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/resources/Resources.h"
#include "game/merge/MergeContent.h"
#include "tests/support/LogCapture.h"

#include <nlohmann/json.hpp>

namespace quiver::testing {
namespace {

// Works on a scratch copy of the shipped merge folder, so a test can spoil one value while the
// rest stays valid. The content root is shared state: LoadWith moves it to the copy, and TearDown
// has to put it back or later tests would read the changed files.
class MergeContentBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped_ = engine::Resources::ContentRoot();
    // mkdtemp replaces the six X in place, so it needs a writable string that ends in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-merge-XXXXXX").string();
    scratch_ = mkdtemp(pattern.data());
    std::filesystem::copy(shipped_ / "merge", scratch_ / "merge", std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    engine::Resources::SetContentRoot(shipped_);
    // With an error_code a failed removal is not thrown out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
  }
  // Loads the merge content with `file` of the scratch copy changed by `change`.
  MergeContent LoadWith(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    const auto path = scratch_ / "merge" / (file + ".json");
    nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
    change(json);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Load reads it.
    std::ofstream(path, std::ios::trunc) << json.dump();
    engine::Resources::SetContentRoot(scratch_);
    return MergeContent::Load();
  }

  std::filesystem::path shipped_, scratch_;
};

TEST_F(MergeContentBounds, ACountOutOfBoundsIsRefusedNamingTheFileAndTheShippedValueKept) {
  engine::Resources::SetContentRoot(shipped_);
  const MergeContent shipped = MergeContent::Load();
  // field carries its quotes because it is searched for as text in the log; kept compares just the
  // value that change has spoiled.
  struct Case {
    const char* file;
    const char* field;
    std::function<void(nlohmann::json&)> change;
    std::function<bool(const MergeContent&)> kept;
  };
  // The largest 32-bit signed int still fits the type, so it has to be caught by a bound and not
  // as a number that cannot be read.
  const int huge = 2147483647;
  const std::vector<Case> cases = {
      {"board", "'columns'", [&](nlohmann::json& j) { j["columns"] = huge; },
       [&](const MergeContent& c) { return c.allColumns == shipped.allColumns; }},
      {"board", "'rows'", [&](nlohmann::json& j) { j["rows"] = huge; },
       [&](const MergeContent& c) { return c.allRows == shipped.allRows; }},
      {"board", "'visualPoolSize'", [&](nlohmann::json& j) { j["visualPoolSize"] = huge; },
       [&](const MergeContent& c) { return c.visualPoolSize == shipped.visualPoolSize; }},
      {"buffs", "'reels'", [&](nlohmann::json& j) { j["reels"] = huge; },
       [&](const MergeContent& c) { return c.reels == shipped.reels; }},
      {"tiers", "'tiers'",
       [&](nlohmann::json& j) {
         // Repeating the shipped records 10000 times leaves the count as the only thing wrong. The
         // list is built apart, as appending to the array being looped over would invalidate the
         // loop.
         nlohmann::json many = nlohmann::json::array();
         for (int i = 0; i < 10000; ++i)
           for (const auto& tier : j["tiers"]) many.push_back(tier);
         j["tiers"] = many;
       },
       [&](const MergeContent& c) { return c.tiers.size() == shipped.tiers.size(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.field);
    // A new capture for each case keeps an earlier case's line from satisfying this one.
    testing_support::LogCapture log;
    const MergeContent read = LoadWith(c.file, c.change);
    EXPECT_TRUE(c.kept(read));
    EXPECT_TRUE(log.Contains(c.field)) << (log.lines.empty() ? "no line" : log.lines[0].text);
    EXPECT_TRUE(log.Contains(std::string(c.file) + ".json")) << (log.lines.empty() ? "no line" : log.lines[0].text);
    // Puts the shipped files back so that the next case has a single fault; without
    // overwrite_existing the copy would fail on the files already there.
    std::filesystem::copy(shipped_ / "merge", scratch_ / "merge",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace quiver::testing
