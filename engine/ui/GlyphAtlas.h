#pragma once
// The UI's one texture: glyphs of the regular and bold faces rasterised on first use at a few
// pixel sizes (texts of any size scale the nearest size up), packed in shelves into a FontAtlas,
// with a solid block at (0, 0) for plain quads. Places are in atlas pixels and stay put when the
// atlas grows; when it is full at its largest it starts again empty and resets() counts up, so
// whoever kept places from before asks again. Characters the two faces lack come from the fallback
// face when there is one (its glyph indices carry kFallbackGlyph).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/UiDrawList.h"

namespace engine {

class FontFace;

enum class FontStyle { Regular = 0, Bold = 1 };

class GlyphAtlas {
 public:
  GlyphAtlas(const std::string& regularPath, const std::string& boldPath, int initialSize = 512,
             int largestSize = 2048, const std::string& fallbackPath = "");
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  static constexpr int kFallbackGlyph = 1 << 24;

  // The process-wide atlas of the system's DejaVu Sans, with Droid Sans Fallback for the scripts it
  // lacks (the fonts are files, not engine state).
  static GlyphAtlas& Shared();

  const FontAtlas& atlas() const { return atlas_; }
  const FontFace& face(FontStyle style) const;
  uint32_t resets() const { return resets_; }

  // Per unit of font size. index 0: the face has no glyph for it (drawn as a box).
  struct Metrics {
    int index = 0;
    float advance = 0.f;
  };
  Metrics Find(FontStyle style, uint32_t codePoint);
  float Kerning(FontStyle style, int first, int second) const;

  struct Place {
    int x = 0, y = 0, width = 0, height = 0;  // in the atlas; width 0: nothing to draw
    int xOffset = 0, yOffset = 0;            // from the pen and the baseline, down positive
    int pixels = 0;                          // the em it was rasterised at
  };
  // The glyph's place at the pixel size nearest above `pixels`; rasterised on first use. A glyph
  // that does not fit even in an emptied atlas gets no place (width 0).
  Place Locate(FontStyle style, int glyph, float pixels);

  static int PixelSizeFor(float pixels);

 private:
  bool Reserve(int width, int height, int& x, int& y);
  bool Grow();
  void Reset();

  std::unique_ptr<FontFace> faces_[2];
  std::unique_ptr<FontFace> fallback_;
  FontAtlas atlas_;
  int largest_;
  int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
  uint32_t resets_ = 0;
  std::unordered_map<uint64_t, Metrics> metrics_;
  std::unordered_map<uint64_t, Place> places_;
};

}  // namespace engine
