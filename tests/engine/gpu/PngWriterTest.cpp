/*
 * Checks the PNG writer by the file it leaves on disk, and the headless context by the pixels it
 * hands back. The writer's test reads the image size from the header of the written file; the
 * context's test draws with the shared scene fixture and looks at the first and last pixels of the
 * raw buffer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GpuTestScene.h"
#include "engine/gpu/PngWriter.h"

using namespace engine;

namespace {

// The process id keeps test runs going on at the same time from using each other's files.
std::filesystem::path TempFile(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string("quiver-gpu-") + std::to_string(::getpid()) + "-" + name);
}

// Width and height from the PNG header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that can't be opened reads as empty and ends here as well. The size fields take up
  // bytes 16 to 23, hence the minimum of 24.
  if (bytes.size() < 24 || bytes[1] != 'P' || bytes[2] != 'N' || bytes[3] != 'G') return {-1, -1};
  // PNG stores numbers with the highest byte first: 0, 0, 0, 5 is 5.
  auto be = [&bytes](size_t at) { return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]; };
  return {be(16), be(20)};
}

TEST(PngWriterTest, WritesTheImageAndRefusesAMismatchedBufferOrPlace) {
  const auto file = TempFile("frame.png");
  std::vector<uint8_t> rgba(5 * 3 * 4, 200);
  ASSERT_TRUE(PngWriter::Write(file, 5, 3, rgba));
  EXPECT_EQ(PngSize(file), std::make_pair(5, 3));
  std::filesystem::remove(file);

  // 6 x 3 pixels need 72 bytes and the buffer holds 60. The file was removed above, so the exists
  // check below shows that a refused write creates nothing.
  EXPECT_FALSE(PngWriter::Write(file, 6, 3, rgba));
  EXPECT_FALSE(PngWriter::Write(file, 0, 0, {}));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(PngWriter::Write(TempFile("no-such-dir") / "frame.png", 5, 3, rgba));
}

class HeadlessContextTest : public gpu_test::GpuScene {};

TEST_F(HeadlessContextTest, ReadsBackTopRowFirstAndFollowsAResize) {
  Camera* camera = AddCamera(Color::red());
  camera->SetRect(Rect(0.f, 0.5f, 1.f, 0.5f));  // the upper half
  Draw();
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
  EXPECT_EQ(pixels[0], 255);                                  // row 0 is the top: red
  EXPECT_EQ(pixels[pixels.size() - 4], 0);                    // the last row is the bottom: black
  EXPECT_NE(context->Describe().find("OpenGL"), std::string::npos);

  // At and Center count in kWidth and kHeight, so after this resize the buffer has to be read
  // directly.
  context->Resize(20, 10);
  EXPECT_EQ(context->width(), 20);
  EXPECT_EQ(context->height(), 10);
  Draw();
  EXPECT_EQ(pixels.size(), 20u * 10u * 4u);
  EXPECT_EQ(pixels[0], 255);
}

}  // namespace
