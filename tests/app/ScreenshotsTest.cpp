// The game as a person sees it: one level of a fixed seed played headless with its frames written
// as PNG files, one at each change of the game state and every 240th frame.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // the top row first
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

int Distance(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The share of pixels that stand out from their row's most common colour: a sky gradient or a
// cleared frame is uniform along each row, so this is what was drawn over it.
double DrawnShare(const Image& image) {
  long drawn = 0;
  for (int y = 0; y < image.height; ++y) {
    std::map<uint32_t, int> counts;
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      ++counts[(static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2]];
    }
    const uint32_t mode =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const uint8_t background[3] = {static_cast<uint8_t>(mode >> 16), static_cast<uint8_t>(mode >> 8),
                                   static_cast<uint8_t>(mode)};
    for (int x = 0; x < image.width; ++x) drawn += Distance(image.At(x, y), background) > 24;
  }
  return static_cast<double>(drawn) / (static_cast<double>(image.width) * image.height);
}

// The share of pixels that differ clearly between two frames of one size.
double ChangedShare(const Image& a, const Image& b) {
  long changed = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) changed += Distance(a.At(x, y), b.At(x, y)) > 24;
  return static_cast<double>(changed) / (static_cast<double>(a.width) * a.height);
}

Image Load(const std::filesystem::path& file) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3);
  if (!data) return image;
  image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
  stbi_image_free(data);
  return image;
}

class Screenshots : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-shots-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    status = Play({"--seed", "1", "--levels", "1", "--every", "240", "--screenshots", (root / "shots").string()});
    for (const auto& entry : std::filesystem::directory_iterator(root / "shots")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  static int Play(std::vector<std::string> extra) {
    pid_t pid = fork();
    if (pid == 0) {
      FILE* out = std::freopen((root / "stdout").c_str(), "w", stdout);
      FILE* err = std::freopen((root / "stderr").c_str(), "w", stderr);
      (void)out, (void)err;
      std::vector<std::string> args = {QUIVER_EXECUTABLE, "play", "--quiet", "--profile", (root / "profile").string()};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int s = 0;
    waitpid(pid, &s, 0);
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  }

  static std::filesystem::path First(const std::string& state) {
    for (const auto& f : files)
      if (f.filename().string().ends_with("-" + state + ".png")) return f;
    return {};
  }

  // Of the frames written in the state (names ending in "-<state>.png"), the one that shows most: the
  // first frame of a phase can still be under the cover's fade.
  static Image Clearest(const std::string& state) {
    Image best;
    double bestShare = -1.0;
    for (const auto& f : files) {
      if (!f.filename().string().ends_with("-" + state + ".png")) continue;
      Image image = Load(f);
      const double share = DrawnShare(image);
      if (share > bestShare) bestShare = share, best = std::move(image);
    }
    return best;
  }

  static inline std::filesystem::path root;
  static inline int status = -1;
  static inline std::vector<std::filesystem::path> files;
};

TEST_F(Screenshots, OneLevelWritesFramesOfEachPhaseNamedByFrameAndState) {
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(First("merge").empty());
  ASSERT_FALSE(First("run").empty());
  EXPECT_TRUE(!First("win").empty() || !First("lose").empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    EXPECT_TRUE(f.filename().string().starts_with("frame-"));
    const Image image = Load(f);
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
  }
}

TEST_F(Screenshots, FramesShowSomethingAndTheCameraMoveChangesThePicture) {
  ASSERT_EQ(status, 0);
  const Image merge = Clearest("merge"), run = Clearest("run");
  ASSERT_EQ(merge.width, 540);
  ASSERT_EQ(run.width, 540);
  EXPECT_GT(DrawnShare(merge), 0.01) << "the merge frame is not blank";
  EXPECT_GT(DrawnShare(run), 0.01) << "the run frame is not blank";
  EXPECT_GT(ChangedShare(merge, run), 0.05) << "the camera's move between phases changes the picture";
}

}  // namespace
