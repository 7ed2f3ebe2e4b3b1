#pragma once
// Writes frames as PNG files.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // `rgba` holds width x height pixels, the top row first. False when the size does not match or
  // the file cannot be written.
  static bool Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
