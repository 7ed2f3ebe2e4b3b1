/*
 * Answers two questions for text drawing and caches both: which glyph and advance a code point
 * has, and where that glyph's pixels sit in the atlas. Find comes first; the index it returns,
 * possibly carrying kFallbackGlyph, is what Kerning and Locate expect. On a cache miss Locate
 * rasterises the glyph and asks Reserve for room on the current shelf; Reserve calls Grow when
 * space runs out, and Locate calls Reset when growth is exhausted. Changes to the texels raise
 * atlas_.version, while resets_ rises only when earlier places become invalid.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/ui/FontFace.h"

namespace engine {

namespace {
constexpr int kSolid = 4;    // side of the solid block at (0, 0)
constexpr int kPadding = 1;  // empty texels around every glyph, so filtering never bleeds
constexpr std::array<int, 11> kPixelSizes{12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};

// Style sits above the 32 bits of the code point, so keys cannot collide: bold 'A' (0x41) gives
// 0x100000041.
uint64_t MetricsKey(FontStyle style, uint32_t codePoint) {
  return (static_cast<uint64_t>(style) << 32) | codePoint;
}
// The largest pixel size, 128, fits in the 16 bits below the style. kFallbackGlyph is bit 24 of
// the glyph, so equal indices of the face and the fallback get different keys.
uint64_t PlaceKey(FontStyle style, int glyph, int pixels) {
  return (static_cast<uint64_t>(style) << 48) | (static_cast<uint64_t>(pixels) << 32) | static_cast<uint32_t>(glyph);
}
}  // namespace

// largest_ is at least 64, which keeps the clamp's bounds in order. The alpha buffer must have its
// full size before Reset, which writes the solid block into it.
GlyphAtlas::GlyphAtlas(const std::string& regularPath, const std::string& boldPath, int initialSize, int largestSize,
                       const std::string& fallbackPath)
    : largest_(std::max(largestSize, 64)) {
  faces_[0] = std::make_unique<FontFace>(regularPath);
  faces_[1] = std::make_unique<FontFace>(boldPath);
  if (!fallbackPath.empty()) fallback_ = std::make_unique<FontFace>(fallbackPath);
  const int side = std::clamp(initialSize, 64, largest_);
  atlas_.width = side;
  atlas_.height = side;
  atlas_.alpha.assign(static_cast<size_t>(side) * side, 0);
  Reset();
  // Reset has just counted itself; the count starts from zero for callers.
  resets_ = 0;
}

// Defined here because unique_ptr needs the complete FontFace to delete it, and the header only
// declares it.
GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas shared("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 512, 2048,
                           "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
  return shared;
}

const FontFace& GlyphAtlas::face(FontStyle style) const { return *faces_[style == FontStyle::Bold ? 1 : 0]; }

// The first listed size not below the request: 17 gives 20. Anything above 128 gives 128 and is
// scaled up when drawn.
int GlyphAtlas::PixelSizeFor(float pixels) {
  for (int size : kPixelSizes)
    if (pixels <= static_cast<float>(size)) return size;
  return kPixelSizes.back();
}

GlyphAtlas::Metrics GlyphAtlas::Find(FontStyle style, uint32_t codePoint) {
  const uint64_t key = MetricsKey(style, codePoint);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  const FontFace& f = face(style);
  Metrics m;
  m.index = f.GlyphIndex(codePoint);
  if (m.index != 0) {
    m.advance = f.Advance(m.index);
  } else if (fallback_ && fallback_->loaded()) {
    // Scripts the face lacks (Chinese, for one) come from the fallback face.
    if (const int index = fallback_->GlyphIndex(codePoint); index != 0) {
      m.index = kFallbackGlyph | index;
      m.advance = fallback_->Advance(index);
    }
  }
  // Misses are stored too, so a character no face has is searched for once. Reset leaves this map
  // alone because metrics do not depend on the atlas.
  metrics_.emplace(key, m);
  return m;
}

float GlyphAtlas::Kerning(FontStyle style, int first, int second) const {
  // Kerning pairs exist within one face only, so a pair touching the fallback gets none.
  if ((first | second) & kFallbackGlyph) return 0.f;
  return face(style).Kerning(first, second);
}

GlyphAtlas::Place GlyphAtlas::Locate(FontStyle style, int glyph, float pixels) {
  const int size = PixelSizeFor(pixels);
  const uint64_t key = PlaceKey(style, glyph, size);
  if (auto it = places_.find(key); it != places_.end()) return it->second;
  const bool fallback = (glyph & kFallbackGlyph) != 0 && fallback_;
  const FontFace::Bitmap bitmap = fallback ? fallback_->Rasterise(glyph & ~kFallbackGlyph, static_cast<float>(size))
                                           : face(style).Rasterise(glyph, static_cast<float>(size));
  Place place;
  place.pixels = size;
  place.xOffset = bitmap.xOffset;
  place.yOffset = bitmap.yOffset;
  // An empty bitmap takes no room, but its place is still cached with width 0.
  if (bitmap.width > 0 && bitmap.height > 0) {
    int x = 0, y = 0;
    bool fits = Reserve(bitmap.width, bitmap.height, x, y);
    if (!fits) {
      Reset();
      fits = Reserve(bitmap.width, bitmap.height, x, y);
    }
    if (fits) {
      for (int row = 0; row < bitmap.height; ++row)
        std::copy_n(bitmap.alpha.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                    atlas_.alpha.begin() + static_cast<ptrdiff_t>(y + row) * atlas_.width + x);
      place.x = x;
      place.y = y;
      place.width = bitmap.width;
      place.height = bitmap.height;
      ++atlas_.version;
    }
  }
  // Inserted after any Reset above, which would otherwise have cleared it.
  return places_.emplace(key, place).first->second;
}

bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
  // Padding is added on the right and below; neighbours to the left and above supply the other
  // sides.
  const int w = width + kPadding, h = height + kPadding;
  for (;;) {
    // Starting a shelf zeroes shelfHeight_, so passing here again after Grow does not skip further
    // rows.
    if (cursorX_ + w > atlas_.width) {  // next shelf
      shelfY_ += shelfHeight_;
      shelfHeight_ = 0;
      cursorX_ = 0;
    }
    if (w <= atlas_.width && shelfY_ + h <= atlas_.height) break;
    if (!Grow()) return false;
  }
  x = cursorX_;
  y = shelfY_;
  cursorX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// Keeps height at or above width: 512 x 512 becomes 512 x 1024, then 1024 x 1024, up to largest_.
bool GlyphAtlas::Grow() {
  if (atlas_.width >= largest_ && atlas_.height >= largest_) return false;
  // Taller first, then wider; rows are copied so every place keeps its texels.
  const int width = atlas_.height > atlas_.width ? std::min(atlas_.width * 2, largest_) : atlas_.width;
  const int height = atlas_.height > atlas_.width ? atlas_.height : std::min(atlas_.height * 2, largest_);
  std::vector<uint8_t> alpha(static_cast<size_t>(width) * height, 0);
  for (int row = 0; row < atlas_.height; ++row)
    std::copy_n(atlas_.alpha.begin() + static_cast<ptrdiff_t>(row) * atlas_.width, atlas_.width,
                alpha.begin() + static_cast<ptrdiff_t>(row) * width);
  atlas_.alpha = std::move(alpha);
  atlas_.width = width;
  atlas_.height = height;
  atlas_.solidUv = Vector2(kSolid * 0.5f / width, kSolid * 0.5f / height);
  ++atlas_.version;
  return true;
}

void GlyphAtlas::Reset() {
  if (!places_.empty()) Log::Info("GlyphAtlas: full, starting again with the glyphs in use");
  places_.clear();
  std::fill(atlas_.alpha.begin(), atlas_.alpha.end(), 0);
  for (int row = 0; row < kSolid; ++row)
    std::fill_n(atlas_.alpha.begin() + static_cast<ptrdiff_t>(row) * atlas_.width, kSolid, 255);
  atlas_.solidUv = Vector2(kSolid * 0.5f / atlas_.width, kSolid * 0.5f / atlas_.height);
  shelfY_ = 0;
  // The first shelf starts beside the solid block and is at least as tall, so no glyph overwrites
  // it.
  cursorX_ = kSolid + kPadding;
  shelfHeight_ = kSolid + kPadding;
  ++resets_;
  ++atlas_.version;
}

}  // namespace engine
