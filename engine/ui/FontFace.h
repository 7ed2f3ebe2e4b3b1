#pragma once
// One TrueType face read from a file: metrics, glyph lookup and rasterisation. A face whose file
// is missing or unreadable stays empty (loaded() false): it has no glyphs, so callers draw boxes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontFace {
 public:
  explicit FontFace(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool loaded() const { return info_ != nullptr; }
  // Vertical metrics per unit of font size (the em): ascent above the baseline, descent below
  // (negative), gap between lines.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }

  // 0 when the face has no glyph for the code point.
  int GlyphIndex(uint32_t codePoint) const;
  // Advance and kerning per unit of font size.
  float Advance(int glyph) const;
  float Kerning(int first, int second) const;

  struct Bitmap {
    int width = 0;
    int height = 0;
    int xOffset = 0;  // pixels from the pen to the bitmap's left edge
    int yOffset = 0;  // pixels from the baseline to the bitmap's top edge (down is positive)
    std::vector<uint8_t> alpha;
  };
  // The glyph rasterised with an em of `pixels` pixels.
  Bitmap Rasterise(int glyph, float pixels) const;

 private:
  struct Info;
  std::vector<unsigned char> data_;
  std::unique_ptr<Info> info_;
  float unitsPerEm_ = 1.f;
  float ascent_ = 0.8f;
  float descent_ = -0.2f;
  float lineGap_ = 0.f;
};

}  // namespace engine
