/*
 * Content files are loaded through Resources and JsonRead, and each test checks both the value
 * returned and the log lines written. Some tests read sample assets under the normal content root,
 * while others write their own files into a temporary root made by ScratchRoot. The fixture
 * carries the shared state: it clears the cache before a test and restores the content root after
 * it. The recurring rule is that bad input yields defaults plus a message naming the file or
 * field, while an absent field yields its default silently.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/resources/JsonRead.h"
#include "support/LogCapture.h"

using engine::JsonRead;
using engine::LogSeverity;
using engine::Resources;

namespace {

// Designed defaults in the member initialisers, one line per field in Apply.
struct SampleSettings {
  bool enabled = true;
  int retries = 3;
  float interval = 1.5f;
  std::string label = "default";
  int analyticsLevel = 2;
  int huge = 1;

  void Apply(const nlohmann::json& json) {
    // The current value is passed as the fallback, so a missing or unusable entry assigns the
    // field back to itself. This is what lets the member initialisers serve as the defaults.
    enabled = JsonRead::Get(json, "Enabled", enabled);
    retries = JsonRead::Get(json, "Retries", retries);
    interval = JsonRead::Get(json, "Interval", interval);
    label = JsonRead::Get(json, "Label", label);
    // The nested field takes two steps, first the section and then its entry. If the section has
    // the wrong type, the read still ends in the default and the warning names 'Analytics', not
    // 'Level'.
    analyticsLevel = JsonRead::Get(JsonRead::Section(json, "Analytics"), "Level", analyticsLevel);
    huge = JsonRead::Get(json, "Huge", huge);
  }
  // The defaulted comparison covers every field, so a test can compare a whole result with
  // SampleSettings{} and catch a single field that was changed by mistake.
  bool operator==(const SampleSettings&) const = default;
};

// Restores the content root (and empties the cache) after tests that point it elsewhere.
class ResourcesTest : public ::testing::Test {
 protected:
  // The root is saved before a test can change it, and the cache is emptied so that assets or
  // failures remembered from an earlier test cannot hide a load or its log line.
  ResourcesTest() : root_(Resources::ContentRoot()) { Resources::ClearCache(); }
  // Runs after TearDown, so the scratch folder is already deleted when the root is put back.
  ~ResourcesTest() override { Resources::SetContentRoot(root_); }

  // A scratch content root: <tmp>/content, with <tmp> itself holding files a name must not reach.
  std::filesystem::path ScratchRoot() {
    // mkdtemp replaces the trailing X characters in place, so the pattern needs a writable buffer.
    // The path is copied into scratch_ before that buffer goes out of scope.
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-res-XXXXXX").string();
    scratch_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(scratch_ / "content");
    Resources::SetContentRoot(scratch_ / "content");
    return scratch_ / "content";
  }
  static void Write(const std::filesystem::path& path, const std::string& text) {
    // Asset names may contain folders, as in "levels/matrix.json", and opening an output stream
    // does not create them.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is complete before a
    // loader reads it. Truncation lets a test rewrite an asset, and binary mode keeps the bytes
    // exactly as given.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  void TearDown() override {
    std::error_code ec;
    // A test that never called ScratchRoot leaves the path empty and removes nothing. The
    // error_code overload reports a failed removal without throwing out of the teardown.
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path scratch_;
};

}  // namespace

TEST_F(ResourcesTest, SettingsFromTheContentFolderOverrideTheDesignedDefaults) {
  testing_support::LogCapture log;
  auto settings = Resources::LoadSettings<SampleSettings>("test/resources/sample_settings");
  EXPECT_FALSE(settings.enabled);
  EXPECT_EQ(settings.retries, 7);
  EXPECT_EQ(settings.interval, 0.25f);
  EXPECT_EQ(settings.label, "from content");
  EXPECT_EQ(settings.analyticsLevel, 5);
  EXPECT_EQ(settings.huge, 1);  // absent: the default, silently
  // A complete, well-formed load must be silent; this includes the absent field, since optional
  // fields would otherwise fill the log.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(Resources::LoadText("test/resources/greeting"), "Hello from a text resource.\n");
}

TEST_F(ResourcesTest, ABadAssetGivesTheDefaultsAndOneClearLine) {
  struct Case {
    std::string name;
    LogSeverity severity;
    std::vector<std::string> mentions;
  };
  const std::string malformedPath = (Resources::ContentRoot() / "test/resources/malformed.json").string();
  const std::vector<Case> cases = {
      {"test/resources/absent", LogSeverity::Warning,
       {"Resources: asset 'test/resources/absent' not found, using defaults"}},
      {"test/resources/malformed", LogSeverity::Error, {malformedPath, "line 3, column 16", "byte "}},
      {"test/resources/not_an_object", LogSeverity::Warning, {"not_an_object", "not an object"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture log;
    EXPECT_EQ(Resources::LoadSettings<SampleSettings>(c.name), SampleSettings{});
    // ASSERT rather than EXPECT, because the next lines index the first log entry and must not run
    // on an empty list.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].severity, c.severity);
    for (const std::string& fragment : c.mentions) EXPECT_TRUE(log.Contains(fragment)) << log.lines[0].text;
  }
  // Reported once: the failure is cached like a parsed asset.
  testing_support::LogCapture again;
  // The malformed file was already loaded through LoadSettings in the loop. Asking again through
  // LoadJson gives an empty value and no second message, so both calls share the cached failure.
  EXPECT_TRUE(Resources::LoadJson("test/resources/malformed").empty());
  EXPECT_TRUE(again.lines.empty());
}

// Content a damaged or hostile file could hold: each is refused at load with the file and the
// place named, and the asset falls back to its defaults.
TEST_F(ResourcesTest, DeepNestingAndNumbersNoFloatHoldsAreRefusedWithTheFileAndPlace) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"deep_arrays", std::string(100000, '[') + std::string(100000, ']'), {"nested deeper than 100", "column 101"}},
      {"deep_objects",
       [] {
         std::string text;
         // Nests through objects instead of arrays, so the limit has to count both kinds of
         // container.
         for (int i = 0; i < 100000; ++i) text += "{\"a\":";
         return text + "1" + std::string(100000, '}');
       }(),
       {"nested deeper than 100"}},
      {"one_too_deep", "{\"s\": \"[[[[\",\n \"v\": " + std::string(100, '[') + std::string(100, ']') + "}",
       {"nested deeper than 100 at line 2, column 106"}},
      {"float_overflow", R"({"points": [{"x": 1, "z": 2.5}, {"x": 1e39}]})", {"1e+39", "/points/1/x", "not a finite float"}},
      {"negative_overflow", R"({"Speed": -3.5e38})", {"/Speed", "not a finite float"}},
      {"double_overflow", R"({"Speed": 1e400})", {"1e400"}},
      {"nan", R"({"Speed": NaN})", {"malformed JSON", "line 1, column 11"}},
  };
  const auto root = ScratchRoot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(root / (std::string(c.name) + ".json"), c.text);
    testing_support::LogCapture log;
    EXPECT_EQ(Resources::LoadJson(c.name), nlohmann::json::object());
    EXPECT_EQ(Resources::LoadSettings<SampleSettings>(c.name), SampleSettings{});
    // One error for the two loads above: the second call gets the remembered failure and adds no
    // line of its own.
    ASSERT_EQ(log.Count(LogSeverity::Error), 1);
    EXPECT_TRUE(log.Contains((root / (std::string(c.name) + ".json")).string())) << log.lines[0].text;
    for (const std::string& fragment : c.mentions) EXPECT_TRUE(log.Contains(fragment)) << log.lines[0].text;
  }
}

TEST_F(ResourcesTest, ContentUpToTheDepthLimitLoadsAsOneCachedTree) {
  const auto root = ScratchRoot();
  // The outer object plus 99 arrays makes exactly 100 levels, the deepest accepted. 3.4e38 is just
  // under the largest float, so this file sits inside both limits at once.
  Write(root / "deep.json", "{\"v\":" + std::string(99, '[') + "3.4e38" + std::string(99, ']') + "}");
  testing_support::LogCapture log;
  const nlohmann::json& first = Resources::LoadJson("deep");
  EXPECT_FALSE(first.empty());
  // Comparing addresses rather than values proves that both calls return the same stored tree;
  // equal copies would pass a value comparison.
  EXPECT_EQ(&Resources::LoadJson("deep"), &first) << "each load copied the tree";
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResourcesTest, AFieldOfTheWrongTypeKeepsItsDefaultAndIsNamed) {
  testing_support::LogCapture log;
  auto settings = Resources::LoadSettings<SampleSettings>("test/resources/wrong_types");
  SampleSettings expected;
  // The label is the one usable field in the file. It must still be applied although the fields
  // around it are rejected, so one bad entry does not discard the rest.
  expected.label = "still applied";
  EXPECT_EQ(settings, expected);
  for (const char* key : {"'Enabled'", "'Retries'", "'Interval'", "'Analytics'", "'Huge'"}) {
    // Named by its file, as a missing or malformed file is.
    const std::string file = (Resources::ContentRoot() / "test/resources/wrong_types.json").string();
    EXPECT_TRUE(log.Contains("'" + file + "' field " + key)) << key;
  }
  // One warning for each of the five keys above, and none for the label.
  EXPECT_EQ(log.Count(LogSeverity::Warning), 5);
}

TEST_F(ResourcesTest, NamesThatLeaveTheContentFolderAreRefused) {
  const auto root = ScratchRoot();
  Write(root.parent_path() / "secret.json", R"({"Label": "outside"})");
  Write(root / "inside.json", R"({"Label": "inside"})");
  // Four ways out: climbing directly, climbing after first entering a subfolder, an absolute path,
  // and an empty name. The second shows that checking only how a name begins would not be enough.
  const std::vector<std::string> names = {"../secret", "sub/../../secret", (root.parent_path() / "secret").string(), ""};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testing_support::LogCapture log;
    EXPECT_EQ(Resources::LoadText(name), std::nullopt);
    EXPECT_EQ(Resources::LoadSettings<SampleSettings>(name).label, "default");
    // LoadText and LoadSettings each report the refusal. Unlike a malformed file, a refused name
    // is reported again on every request here.
    EXPECT_EQ(log.Count(LogSeverity::Error), 2);
    EXPECT_TRUE(log.Contains("refused asset name")) << (log.lines.empty() ? "" : log.lines[0].text);
  }
  // A plain name still loads from the same root, so the refusals above were not caused by an
  // unusable folder.
  EXPECT_EQ(Resources::LoadSettings<SampleSettings>("inside").label, "inside");
}

TEST_F(ResourcesTest, LookupPrefersJsonThenTextThenTheNameAsGiven) {
  const auto root = ScratchRoot();
  Write(root / "levels/matrix.json", "{}");
  Write(root / "levels/matrix.txt", "text");
  Write(root / "levels/matrix", "bare");
  Write(root / "notes.md", "markdown");
  EXPECT_EQ(Resources::LoadText("levels/matrix"), "{}");
  // Removing the winning file exposes the next candidate. The cache is not cleared in between, so
  // LoadText has to look at the disk on each call.
  std::filesystem::remove(root / "levels/matrix.json");
  EXPECT_EQ(Resources::LoadText("levels/matrix"), "text");
  std::filesystem::remove(root / "levels/matrix.txt");
  EXPECT_EQ(Resources::LoadText("levels/matrix"), "bare");
  // A name that already has an extension is found as given, because neither notes.md.json nor
  // notes.md.txt exists.
  EXPECT_EQ(Resources::LoadText("notes.md"), "markdown");
  testing_support::LogCapture log;
  EXPECT_EQ(Resources::LoadText("levels"), std::nullopt);  // a folder is not an asset
  EXPECT_TRUE(log.Contains("asset 'levels' not found"));
}

TEST_F(ResourcesTest, ParsedAssetsAreCachedUntilClearCache) {
  const auto root = ScratchRoot();
  Write(root / "RemoteConfigDefaults.json", R"({"AbTestName": "a"})");
  EXPECT_EQ(Resources::LoadJson("RemoteConfigDefaults")["AbTestName"], "a");
  Write(root / "RemoteConfigDefaults.json", R"({"AbTestName": "b"})");
  // The file now says "b", but the parsed tree from the first load is still served. An edit on
  // disk becomes visible only after ClearCache.
  EXPECT_EQ(Resources::LoadJson("RemoteConfigDefaults")["AbTestName"], "a");
  Resources::ClearCache();
  EXPECT_EQ(Resources::LoadJson("RemoteConfigDefaults")["AbTestName"], "b");
  // A top-level list is returned as it is, for assets that are lists.
  Write(root / "RemoteDataTypes.json", R"(["int", "string"])");
  EXPECT_EQ(Resources::LoadJson("RemoteDataTypes").size(), 2u);
}

TEST(JsonRead, IntegersOutOfRangeAndNonObjectsFallBack) {
  testing_support::LogCapture log;
  const auto json = nlohmann::json::parse(R"({"small": 300, "negative": -1, "flag": true, "name": "x"})");
  // 300 is above 255, the largest std::uint8_t, so the fallback is returned instead of the 44 that
  // a narrowing conversion would give. In the same way, -1 must not wrap to a large unsigned
  // value.
  EXPECT_EQ(JsonRead::Get<std::uint8_t>(json, "small", 9), 9);
  EXPECT_EQ(JsonRead::Get<unsigned>(json, "negative", 4u), 4u);
  EXPECT_EQ(JsonRead::Get<int>(json, "flag", 5), 5);  // a boolean is not an integer
  EXPECT_EQ(JsonRead::Get(json, "name", "fallback"), "x");
  EXPECT_EQ(JsonRead::Get(nlohmann::json::array(), "name", "fallback"), "fallback");
  // The warnings are for small, negative and flag. Reading a field from an array also falls back,
  // but without a line.
  EXPECT_EQ(log.Count(LogSeverity::Warning), 3);
  EXPECT_TRUE(log.Contains("field 'small' should be an integer in range but is the number 300"));
}

// Counts, sizes and layers out of content are bounded: outside the range the field keeps its
// default and one line names the file, the field and the range.
TEST_F(ResourcesTest, ABoundedFieldOutsideItsRangeKeepsItsDefaultAndNamesTheRange) {
  const auto root = ScratchRoot();
  Write(root / "bounded.json", R"({"columns": 2147483647, "rows": 0, "size": 6, "layer": -1, "mask": 32, "text": "x"})");
  const nlohmann::json& json = Resources::LoadJson("bounded");
  // While the scope lives, field warnings can name the file behind the asset, which the direct
  // GetInRange calls below do not pass themselves.
  JsonRead::AssetScope scope("bounded");
  struct Case {
    const char* key;
    int read;
    const char* said;  // nullptr: no line
  };
  // Both ends of the range 1 to 8 are crossed. 2147483647 is still a valid int, so the range check
  // has to reject it and not the integer check. "text" fails earlier, on its type, and gets that
  // message instead. A missing key is no error and stays silent.
  const Case cases[] = {
      {"columns", 5, "field 'columns' should be from 1 to 8 but is 2147483647"},
      {"rows", 5, "field 'rows' should be from 1 to 8 but is 0"},
      {"size", 6, nullptr},
      {"missing", 5, nullptr},
      {"text", 5, "should be an integer in range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    testing_support::LogCapture log;
    // The default of 5 differs from every number in the file, so a result of 5 can only come from
    // the fallback.
    EXPECT_EQ(JsonRead::GetInRange(json, c.key, 5, 1, 8), c.read);
    if (!c.said) {
      EXPECT_TRUE(log.lines.empty());
      continue;
    }
    EXPECT_TRUE(log.Contains(c.said)) << (log.lines.empty() ? "" : log.lines[0].text);
    EXPECT_TRUE(log.Contains((root / "bounded.json").string()));
  }
  testing_support::LogCapture log;
  // Layers run from 0 to 31. -1 and 32 are the nearest values outside, and both are refused rather
  // than clamped to an end.
  EXPECT_EQ(JsonRead::GetLayer(json, "layer", 3), 3);
  EXPECT_EQ(JsonRead::GetLayer(json, "mask", 3), 3);
  EXPECT_TRUE(log.Contains("field 'layer' should be from 0 to 31 but is -1"));
  EXPECT_TRUE(log.Contains("field 'mask' should be from 0 to 31 but is 32"));
}

// An asset of fields with another top level once left every field silently at its default.
TEST_F(ResourcesTest, AnObjectAssetOfAnotherShapeIsRefusedNamingItsFile) {
  for (const char* name : {"test/resources/not_an_object", "test/resources/a_string", "test/resources/a_null"}) {
    SCOPED_TRACE(name);
    testing_support::LogCapture log;
    EXPECT_EQ(Resources::LoadObject(name), nlohmann::json::object());
    // The repeated call must give the same empty object without logging again.
    EXPECT_EQ(Resources::LoadObject(name), nlohmann::json::object());
    ASSERT_EQ(log.Count(LogSeverity::Error), 1) << "reported once";
    EXPECT_TRUE(log.Contains((Resources::ContentRoot() / (std::string(name) + ".json")).string()));
    EXPECT_TRUE(log.Contains("not an object where an object was expected"));
  }
  testing_support::LogCapture log;
  // A proper object passes without a line, which shows that LoadObject does not refuse everything.
  EXPECT_FALSE(Resources::LoadObject("test/resources/sample_settings").empty());
  EXPECT_TRUE(log.lines.empty());
}
