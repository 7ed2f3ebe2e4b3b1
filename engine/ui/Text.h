#pragma once
// A text label on a canvas. The text is UTF-8 (any script, Chinese included). With richText the
// markup tags (<b>, <color=#ff0000>, <size=40>, </i> ...) style the text and are not shown:
// plainText() is what a reader sees, and characterCount() counts its Unicode code points (an
// invalid UTF-8 byte counts as one replacement character).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
  TopLeft = 0, Top = 1, TopRight = 2,
  Left = 3, Center = 4, Right = 5,
  BottomLeft = 6, Bottom = 7, BottomRight = 8,
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  bool richText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size > 0.f ? size : 0.f; }
  // The font's content name; empty uses the default font.
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  bool bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  // Best fit: drawn at the largest whole size from the min to the max size at which the text fits
  // its rectangle (fontSize is then not used).
  bool bestFit() const { return bestFit_; }
  float bestFitMinSize() const { return bestFitMin_; }
  float bestFitMaxSize() const { return bestFitMax_; }
  void SetBestFit(bool on, float minSize, float maxSize);
  // Drawn around the glyphs so light text reads over any scene; alpha 0 (the default) draws none.
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color color) { outlineColor_ = color; }

  // The text without markup (the text itself when richText is off).
  std::string plainText() const;
  int characterCount() const;
  // Updates the label's geometry at once; headless there is none, so this only counts calls.
  void ForceMeshUpdate() { ++meshUpdates_; }
  int meshUpdateCount() const { return meshUpdates_; }

  // Markup removal and code point counting, for any UTF-8 string.
  static std::string StripRichTextTags(const std::string& text);
  static int CountCodePoints(const std::string& utf8);
  // Bytes taken by the first `codePoints` characters (the whole string when it has fewer).
  static size_t CodePointPrefix(const std::string& utf8, int codePoints);

 private:
  std::string text_;
  std::string font_;
  bool richText_ = true;
  float fontSize_ = 36.f;
  TextAlignment alignment_ = TextAlignment::TopLeft;
  bool bold_ = false;
  bool bestFit_ = false;
  float bestFitMin_ = 10.f;
  float bestFitMax_ = 40.f;
  Color outlineColor_ = Color::clear();
  int meshUpdates_ = 0;
};

}  // namespace engine
