/*
 * Turns JSON part lists into named meshes and checks what comes back for good, broken and absent
 * content. A good entry is combined from its parts into one mesh, which later requests for the
 * name share. A broken or unknown entry yields a unit box and one logged error, so callers still
 * get a mesh to draw.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <tuple>

#include "engine/render/MeshLibrary.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using nlohmann::json;

namespace {

// A box repeats its corners across faces, and the set reduces them to 8 distinct positions. Bounds
// alone would not do, since a sphere of diameter 1 has the same ones.
bool IsUnitBox(const Mesh& mesh) {
  std::set<std::tuple<float, float, float>> corners;
  for (const Vector3& p : mesh.data().positions) corners.emplace(p.x, p.y, p.z);
  return corners.size() == 8 && mesh.bounds() == Bounds(Vector3::zero(), Vector3::one());
}

TEST(MeshLibraryTest, PartsBuildOneSharedMeshPerName) {
  const json content = json::parse(R"({"meshes": {
    "Bow": [{"shape": "cylinder", "size": [0.1, 1.2, 0.1], "color": [0.5, 0.3, 0.1]},
            {"shape": "sphere", "size": [0.3, 0.3, 0.3], "position": [0, 0.6, 0]}],
    "Sign": [{"shape": "extrude", "outline": [[0, 0], [1, 0], [0.5, 1]], "size": [2, 2, 0.1]}]
  }})");
  MeshLibrary library = MeshLibrary::FromJson(content, "test");
  ASSERT_TRUE(library.Has("Bow"));
  auto bow = library.Get("Bow");
  EXPECT_EQ(bow, library.Get("Bow")) << "every filter of one name shares the mesh";
  EXPECT_EQ(bow->name(), "Bow");
  // The sphere's centre at 0.6 plus its radius of 0.15 gives 0.75; the bottom is the cylinder's
  // half height, -0.6.
  EXPECT_NEAR(bow->bounds().max().y, 0.75f, 1e-3f) << "the sphere on top";
  EXPECT_NEAR(bow->bounds().min().y, -0.6f, 1e-3f);
  ASSERT_EQ(bow->data().colors.size(), bow->data().positions.size());
  // Vertices keep the order of the parts, so the first belongs to the cylinder and the last to the
  // sphere. A colour of three numbers gets alpha 1, and a part without one is white.
  EXPECT_EQ(bow->data().colors.front(), Color(0.5f, 0.3f, 0.1f, 1.f));
  EXPECT_EQ(bow->data().colors.back(), Color::white());
  auto sign = library.Get("Sign");
  // The outline is 1 wide and is scaled by the size, giving 2; the third number sets the
  // thickness.
  EXPECT_NEAR(sign->bounds().size().x, 2.f, 1e-4f);
  EXPECT_NEAR(sign->bounds().size().z, 0.1f, 1e-4f);
}

TEST(MeshLibraryTest, BadContentIsALogLineAndAUnitBox) {
  struct Case {
    const char* what;
    const char* mesh;   // the mesh's JSON
    const char* logged;  // a fragment of the line
  } cases[] = {
      {"not a list", R"({"shape": "box"})", "not a list of parts"},
      {"an empty list", R"([])", "not a list of parts"},
      {"a part without a shape", R"([{"size": [1, 1, 1]}])", "no \"shape\""},
      {"an unknown shape", R"([{"shape": "box"}, {"shape": "torus"}])", "part 1 has an unknown shape \"torus\""},
      {"a part that is no object", R"([3])", "part 0 is not an object"},
      {"a flat size", R"([{"shape": "box", "size": [1, 0, 1]}])", "not positive"},
      {"a bad outline point", R"([{"shape": "extrude", "outline": [[0, 0], [1], [1, 1]]}])", "not [x, y]"},
      {"an outline of no area", R"([{"shape": "extrude", "outline": [[0, 0], [1, 1], [2, 2]]}])", "enclosing an area"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogCapture log;
    // The log capture is already running here, so the single error counted below covers both
    // loading and fetching.
    MeshLibrary library = MeshLibrary::FromJson(json::parse(std::string(R"({"meshes": {"Broken": )") + c.mesh + "}}"), "test");
    auto mesh = library.Get("Broken");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(IsUnitBox(*mesh));
    EXPECT_TRUE(log.Contains("'Broken'")) << "the line names the mesh";
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(log.Count(LogSeverity::Error), 1);
  }
}

TEST(MeshLibraryTest, AnUnknownNameIsAUnitBoxReportedOnce) {
  testing_support::LogCapture log;
  MeshLibrary library = MeshLibrary::FromJson(json::parse(R"({"meshes": {"Cell": [{"shape": "box"}]}})"), "test");
  auto first = library.Get("Missing");
  // The substitute box is kept under the requested name, so a second request returns the same mesh
  // and logs nothing more.
  auto again = library.Get("Missing");
  EXPECT_TRUE(IsUnitBox(*first));
  EXPECT_EQ(first, again);
  EXPECT_EQ(first->name(), "Missing");
  EXPECT_EQ(log.Count(LogSeverity::Error), 1);
}

TEST(MeshLibraryTest, ContentWithoutMeshesLeavesAnEmptyLibrary) {
  // The key is missing, has the wrong type, or the top level is an array; all three give a warning
  // and a usable empty library.
  for (const char* text : {R"({})", R"({"meshes": 3})", R"([1, 2])"}) {
    testing_support::LogCapture log;
    MeshLibrary library = MeshLibrary::FromJson(json::parse(text), "test");
    EXPECT_TRUE(library.Names().empty()) << text;
    EXPECT_GE(log.Count(LogSeverity::Warning), 1) << text;
  }
}

}  // namespace
