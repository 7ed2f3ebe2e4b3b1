/*
 * Loads a TrueType file through stb_truetype and answers glyph queries from it. The constructor
 * reads the bytes, parses them and stores the vertical metrics as fractions of an em. A failure on
 * the way logs a warning and leaves info_ null, and the queries then return zero or an empty
 * bitmap. Callers map a code point to a glyph index first, then pass that index to the metrics and
 * bitmap methods.
 */
#include "engine/ui/FontFace.h"

#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

struct FontFace::Info {
  stbtt_fontinfo font;
};

FontFace::FontFace(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Warning("FontFace: cannot open '" + path + "'; its text draws as boxes");
    return;
  }
  // The parsed font keeps a pointer into these bytes, so data_ must stay unchanged as long as
  // info_ is in use.
  data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  auto info = std::make_unique<Info>();
  // An empty file gets -1 here, so the parser is not handed an empty buffer.
  const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info->font, data_.data(), offset)) {
    Log::Warning("FontFace: '" + path + "' is not a TrueType font; its text draws as boxes");
    data_.clear();
    return;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &gap);
  // ScaleForMappingEmToPixels(1) is 1 / unitsPerEm.
  const float perUnit = stbtt_ScaleForMappingEmToPixels(&info->font, 1.f);
  if (!(perUnit > 0.f)) {
    Log::Warning("FontFace: '" + path + "' has no em size; its text draws as boxes");
    data_.clear();
    return;
  }
  // With 2048 units per em, perUnit is 1/2048 and an ascent of 1536 becomes 0.75.
  unitsPerEm_ = 1.f / perUnit;
  ascent_ = static_cast<float>(ascent) * perUnit;
  descent_ = static_cast<float>(descent) * perUnit;
  lineGap_ = static_cast<float>(gap) * perUnit;
  // Set last, so a non-null info_ means that the metrics above are valid too.
  info_ = std::move(info);
}

FontFace::~FontFace() = default;

int FontFace::GlyphIndex(uint32_t codePoint) const {
  if (!info_ || codePoint > 0x10FFFF) return 0;
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codePoint));
}

float FontFace::Advance(int glyph) const {
  if (!info_) return 0.f;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
  return static_cast<float>(advance) / unitsPerEm_;
}

float FontFace::Kerning(int first, int second) const {
  // Glyph 0 is the missing-glyph index, which has no pair to kern.
  if (!info_ || first == 0 || second == 0) return 0.f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, first, second)) / unitsPerEm_;
}

FontFace::Bitmap FontFace::Rasterise(int glyph, float pixels) const {
  Bitmap out;
  if (!info_ || !(pixels > 0.f) || stbtt_IsGlyphEmpty(&info_->font, glyph)) return out;
  const float scale = pixels / unitsPerEm_;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  // Offsets from the pen position on the baseline, y pointing down, so yOffset is usually
  // negative.
  out.xOffset = x0;
  out.yOffset = y0;
  out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  // The stride equals the width: rows are packed without padding, matching the size of alpha.
  stbtt_MakeGlyphBitmap(&info_->font, out.alpha.data(), out.width, out.height, out.width, scale, scale, glyph);
  return out;
}

}  // namespace engine
