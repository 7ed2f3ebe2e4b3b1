/*
 * Refuses pixel buffers whose length does not fit the stated size, then hands the rest to
 * stb_image_write, whose static implementation is compiled into this translation unit.
 */
#include "engine/gpu/PngWriter.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
  // The sides are widened before multiplying, so the product is not formed in int; 2 x 2 pixels
  // need exactly 16 bytes.
  if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
  return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace engine
