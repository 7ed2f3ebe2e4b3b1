#pragma once
// Lays a label's text out in its rectangle: rich-text tags (<b>, <color=...>, <size=...>), lines
// broken at spaces (inside a word when one word is wider than the rectangle) and at newlines, and
// the nine alignments. The result is quads in the rectangle's local units, each a glyph's place in
// the atlas or a solid quad (the outline box of a character the font lacks). Lines break at spaces
// and beside ideographs, never inside a word: a word wider than the rectangle overflows it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {

class GlyphAtlas;

struct TextQuad {
  Vector2 min, max;      // local units, y up
  int u0 = 0, v0 = 0;    // atlas pixels of min.x / max.y (top left); solid quads use none
  int u1 = 0, v1 = 0;
  bool solid = false;
  bool tinted = false;   // a colour tag's colour, instead of the label's
  Color color;
};

struct TextLayoutInput {
  std::string text;
  bool richText = true;
  float fontSize = 36.f;
  TextAlignment alignment = TextAlignment::TopLeft;
  Rect rect;          // local units; lines wrap at its width when wrap is on
  bool wrap = true;
  float pixelsPerUnit = 1.f;  // screen pixels per local unit, to pick the glyphs' raster size
  bool bold = false;
  bool measureOnly = false;   // lines and extent only, no quads (nothing is rasterised)

  bool operator==(const TextLayoutInput&) const = default;
};

struct TextLayoutResult {
  std::vector<TextQuad> quads;
  int lines = 0;
  Vector2 extent;  // the widest line and the lines' height, in local units
  uint32_t atlasResets = 0;  // the atlas places are good while its resets() stays this
};

class TextLayout {
 public:
  static TextLayoutResult Build(const TextLayoutInput& input, GlyphAtlas& atlas);
  // The largest whole font size in [minSize, maxSize] at which the text fits its rectangle (wrapped
  // when wrap is on); minSize when none does.
  static float FitSize(const TextLayoutInput& input, float minSize, float maxSize, GlyphAtlas& atlas);
  // What a label draws in `rect`: its text and style, at its best-fit size when it has one.
  static TextLayoutInput InputFor(const Text& text, const Rect& rect, bool wrap, float pixelsPerUnit, GlyphAtlas& atlas);

  // Code points of UTF-8 text; a byte that starts no well-formed sequence is U+FFFD.
  static std::vector<uint32_t> DecodeUtf8(const std::string& text);
};

}  // namespace engine
