/*
 * Turns label text with markup into lines of positioned quads inside a rectangle. Characters
 * strips the tags and gives each code point its style; Build breaks those into lines with the
 * atlas's metrics, measures and aligns them, then asks the atlas for the glyph pictures. FitSize
 * repeats Build in measure-only mode to find a size, and InputFor fills the input from a label,
 * settling that size last. Positions and sizes are in the rectangle's units. Build must read the
 * atlas's reset count before its first atlas call, or a reset during layout would go unnoticed.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// One entry of the markup stack: a tag copies the top entry, changes one aspect and pushes it.
// tinted tells a colour set by a tag from the default white.
struct Style {
  float size = 36.f;
  FontStyle font = FontStyle::Regular;
  bool tinted = false;
  Color color;
};

struct Char {
  uint32_t codePoint;
  Style style;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool ParseColor(std::string value, Color& out) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') {
    const std::string hex = value.substr(1);
    std::vector<int> digits;
    for (char c : hex) {
      const int d = HexDigit(c);
      if (d < 0) return false;
      digits.push_back(d);
    }
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    if (digits.size() == 3 || digits.size() == 4) {
      // One digit stands for two equal ones, since 8 × 17 = 136 = 0x88; #f80 gives 255, 136 and 0
      // out of 255 and leaves alpha at 1.
      for (size_t i = 0; i < digits.size(); ++i) channels[i] = static_cast<float>(digits[i] * 17) / 255.f;
    } else if (digits.size() == 6 || digits.size() == 8) {
      for (size_t i = 0; i < digits.size() / 2; ++i)
        channels[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.f;
    } else {
      return false;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  struct Named {
    const char* name;
    Color color;
  };
  static const Named kNames[] = {
      {"black", Color::black()},   {"blue", Color::blue()},        {"green", Color(0.f, 0.5f, 0.f)},
      {"orange", Color(1.f, 0.647f, 0.f)}, {"purple", Color(0.627f, 0.125f, 0.941f)}, {"red", Color::red()},
      {"white", Color::white()},   {"yellow", Color::yellow()},    {"grey", Color::gray()},
      {"gray", Color::gray()},     {"cyan", Color::cyan()},        {"magenta", Color::magenta()},
  };
  for (const Named& n : kNames)
    if (value == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

// Applies one tag (the text between '<' and '>') to the style stack. Unknown tags only hide.
void ApplyTag(const std::string& tag, std::vector<Style>& stack, std::vector<Char>& out, float baseSize) {
  std::string name = tag, value;
  if (const size_t eq = tag.find('='); eq != std::string::npos) {
    name = tag.substr(0, eq);
    value = tag.substr(eq + 1);
  }
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "br" || name == "br/") {
    out.push_back({'\n', stack.back()});
    return;
  }
  if (!name.empty() && name[0] == '/') {
    const std::string closed = name.substr(1);
    // The bottom style is not popped, so stack.back() stays valid when there are more closing tags
    // than opening ones.
    if ((closed == "b" || closed == "color" || closed == "size" || closed.empty()) && stack.size() > 1) stack.pop_back();
    return;
  }
  Style next = stack.back();
  if (name == "b") {
    next.font = FontStyle::Bold;
  } else if (name == "color" || (!name.empty() && name[0] == '#')) {
    Color color;
    if (!ParseColor(name[0] == '#' ? name : value, color)) return;
    next.tinted = true;
    next.color = color;
  } else if (name == "size") {
    if (value.empty()) return;
    char* end = nullptr;
    const float number = std::strtof(value.c_str(), &end);
    if (end == value.c_str() || !std::isfinite(number)) return;
    // In a label of size 36, 50% gives 18 whatever the current size is; +4 inside a size of 20
    // gives 24; a bare 30 gives 30.
    if (*end == '%') next.size = baseSize * number / 100.f;
    else if (value[0] == '+' || value[0] == '-') next.size = stack.back().size + number;
    else next.size = number;
    next.size = std::max(next.size, 0.f);
  } else {
    return;  // <i>, <u>, <sprite> ...: shown as plain text
  }
  stack.push_back(next);
}

// Same rule as Text::StripRichTextTags for what counts as a tag, so the drawn characters are plainText().
bool LooksLikeTag(const std::string& inner) {
  if (inner.empty()) return false;
  size_t i = inner[0] == '/' ? 1 : 0;
  if (i == inner.size()) return i == 1;
  const unsigned char c = static_cast<unsigned char>(inner[i]);
  return std::isalpha(c) || c == '#';
}

std::vector<Char> Characters(const TextLayoutInput& input) {
  std::vector<Char> out;
  std::vector<Style> stack{Style{input.fontSize, input.bold ? FontStyle::Bold : FontStyle::Regular, false, Color::white()}};
  const std::string& text = input.text;
  size_t plainStart = 0;
  auto flush = [&](size_t end) {
    if (end <= plainStart) return;
    for (uint32_t cp : TextLayout::DecodeUtf8(text.substr(plainStart, end - plainStart))) out.push_back({cp, stack.back()});
  };
  if (input.richText) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '<') continue;
      const size_t close = text.find('>', i + 1);
      const size_t reopen = text.find('<', i + 1);
      if (close == std::string::npos || (reopen != std::string::npos && reopen < close)) continue;
      const std::string inner = text.substr(i + 1, close - i - 1);
      if (!LooksLikeTag(inner)) continue;
      // The text before the tag has to go out first, while the old style is still on top.
      flush(i);
      ApplyTag(inner, stack, out, input.fontSize);
      i = close;
      plainStart = close + 1;
    }
  }
  flush(text.size());
  return out;
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

// Scripts written without spaces (Chinese, Japanese, Korean) may break between any two of these.
bool IsIdeograph(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

struct Placed {
  size_t index;    // into the characters
  float x;         // pen position from the line's start
  float advance;
  // -1 marks a space, which takes room but draws nothing and by itself adds nothing to the line's
  // width.
  int glyph;       // 0: a box
};

struct Line {
  std::vector<Placed> glyphs;
  float width = 0.f;     // without trailing spaces
  float maxSize = 0.f;
};

// A box's advance and outline, per unit of font size.
constexpr float kBoxAdvance = 0.6f, kBoxLeft = 0.08f, kBoxRight = 0.52f, kBoxTop = 0.7f, kBoxStroke = 0.06f;

}  // namespace

// Accepts the same sequences as Text's counting and gives one replacement for each bad byte, so
// the result has as many entries as Text::CountCodePoints returns: a three-byte sequence cut after
// two bytes gives two.
std::vector<uint32_t> TextLayout::DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  for (size_t i = 0; i < s.size();) {
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t cp = 0;
    if (lead < 0x80) { length = 1; cp = lead; }
    else if (lead >= 0xC2 && lead <= 0xDF) { length = 2; cp = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; cp = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; cp = lead & 0x07; }
    bool ok = length > 0 && i + length <= s.size();
    for (size_t k = 1; ok && k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (ok && ((length == 3 && cp < 0x800) || (cp >= 0xD800 && cp <= 0xDFFF) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
      ok = false;
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += length;
  }
  return out;
}

TextLayoutResult TextLayout::Build(const TextLayoutInput& input, GlyphAtlas& atlas) {
  TextLayoutResult result;
  // An atlas emptied on the way leaves the places taken before it stale: the result then says
  // so, and is laid out again when next asked for.
  result.atlasResets = atlas.resets();
  const std::vector<Char> chars = Characters(input);
  const float width = input.rect.width;
  const bool wrap = input.wrap && width > 0.f;

  // Break into lines: at spaces, and on either side of an ideograph (scripts without spaces), never
  // inside a word; a word wider than the rectangle stands alone on its line and overflows it.
  std::vector<Line> lines(1);
  // 0 means there is nothing to kern against: the start of a line, or a box.
  int previousGlyph = 0;
  FontStyle previousFont = FontStyle::Regular;
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t breakEnd = kNone, breakStart = kNone;  // the line may end at glyph breakEnd, the next start at breakStart
  bool previousIdeograph = false;
  float pen = 0.f;
  auto newLine = [&] {
    lines.emplace_back();
    pen = 0.f;
    previousGlyph = 0;
    breakEnd = breakStart = kNone;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    const Char& c = chars[i];
    Line* line = &lines.back();
    // Every character counts, a newline included, so a blank line keeps the size of the newline
    // that ends it.
    line->maxSize = std::max(line->maxSize, c.style.size);
    if (c.codePoint == '\n') {
      newLine();
      previousIdeograph = false;
      continue;
    }
    if (c.codePoint < 0x20 && c.codePoint != '\t') continue;  // other control characters show nothing
    const uint32_t cp = c.codePoint == '\t' ? ' ' : c.codePoint;
    const GlyphAtlas::Metrics m = atlas.Find(c.style.font, cp);
    float advance = (m.index != 0 ? m.advance : kBoxAdvance) * c.style.size;
    if (m.index != 0 && previousGlyph != 0 && previousFont == c.style.font)
      pen += atlas.Kerning(c.style.font, previousGlyph, m.index) * c.style.size;
    const bool space = IsSpace(cp);
    const bool ideograph = IsIdeograph(cp);
    if (!space && (ideograph || previousIdeograph) && !line->glyphs.empty()) breakEnd = breakStart = line->glyphs.size();
    previousIdeograph = ideograph;
    // Spaces do not cause a wrap; they may hang past the edge. With no break noted the word stays
    // and overflows. With width 40 and advances of 10, "aa bb" fits up to the first b at 30; the
    // second b breaks at the space, so the first b moves to x = 0 and the second lands at 10.
    if (wrap && !space && pen + advance > width && breakEnd != kNone) {
      // Move what follows the last break to a new line; a space there goes.
      std::vector<Placed> word(line->glyphs.begin() + static_cast<ptrdiff_t>(breakStart), line->glyphs.end());
      line->glyphs.resize(breakEnd);
      newLine();
      line = &lines.back();
      const float start = word.empty() ? 0.f : word.front().x;
      for (Placed& p : word) {
        p.x -= start;
        line->maxSize = std::max(line->maxSize, chars[p.index].style.size);
        line->glyphs.push_back(p);
      }
      pen = word.empty() ? 0.f : word.back().x + word.back().advance;
      if (!word.empty()) previousGlyph = word.back().glyph;
      line->maxSize = std::max(line->maxSize, c.style.size);
      // The kerning added above was lost when newLine reset the pen, so it is added again after
      // the moved glyphs; previousGlyph is still 0 when none moved.
      if (m.index != 0 && previousGlyph > 0 && previousFont == c.style.font)
        pen += atlas.Kerning(c.style.font, previousGlyph, m.index) * c.style.size;
      if (ideograph) breakEnd = breakStart = line->glyphs.size();
    }
    if (space) {
      // The line would end before the space and the next start after it. breakStart is one past
      // the current end until the space is pushed below, which happens before the marks are next
      // used.
      breakEnd = line->glyphs.size();
      breakStart = breakEnd + 1;
    }
    line->glyphs.push_back({i, pen, advance, space ? -1 : m.index});
    pen += advance;
    previousGlyph = m.index;
    previousFont = c.style.font;
  }

  // Line sizes: a line without characters takes the label's size.
  const FontFace& regular = atlas.face(FontStyle::Regular);
  const float ascent = regular.ascent(), descent = regular.descent(), gap = regular.lineGap();
  float total = 0.f;
  for (size_t n = 0; n < lines.size(); ++n) {
    Line& line = lines[n];
    if (line.maxSize <= 0.f) line.maxSize = input.fontSize;
    line.width = 0.f;
    for (const Placed& p : line.glyphs)
      if (p.glyph != -1) line.width = std::max(line.width, p.x + p.advance);
    // The gap goes between lines, not after the last: two lines of size 20 with ascent 0.9,
    // descent -0.3 and gap 0.1 take 24 + 2 + 24 = 50.
    total += line.maxSize * (ascent - descent) + (n + 1 < lines.size() ? line.maxSize * gap : 0.f);
  }
  result.lines = static_cast<int>(lines.size());
  for (const Line& line : lines) result.extent.x = std::max(result.extent.x, line.width);
  result.extent.y = total;
  if (input.measureOnly) return result;

  const Rect& r = input.rect;
  const int a = static_cast<int>(input.alignment);
  const int column = a % 3, row = a / 3;  // 0 left / top, 1 centre / middle, 2 right / bottom
  // y grows upwards, so lines are laid from this top edge down. Text taller than the rectangle
  // overflows at the bottom, on both sides or at the top, depending on the row.
  float top = row == 0 ? r.yMax() : (row == 1 ? r.center().y + total * 0.5f : r.yMin() + total);

  const float ppu = input.pixelsPerUnit > 0.f && std::isfinite(input.pixelsPerUnit) ? input.pixelsPerUnit : 1.f;
  for (const Line& line : lines) {
    const float baseline = top - line.maxSize * ascent;
    const float left = column == 0 ? r.xMin() : (column == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width);
    for (const Placed& p : line.glyphs) {
      if (p.glyph == -1) continue;
      const Style& style = chars[p.index].style;
      const float size = style.size;
      const float x = left + p.x;
      if (p.glyph == 0) {
        // At least one pixel thick: with 2 pixels per unit, size 5 would give 0.3 units and gets
        // 0.5.
        const float stroke = std::max(kBoxStroke * size, 1.f / ppu);
        const Vector2 lo(x + kBoxLeft * size, baseline), hi(x + kBoxRight * size, baseline + kBoxTop * size);
        // The upright sides stop short of the top and bottom ones, so no corner is covered twice
        // and a see-through colour stays even.
        const Vector2 sides[4][2] = {{lo, {hi.x, lo.y + stroke}},
                                     {{lo.x, hi.y - stroke}, hi},
                                     {{lo.x, lo.y + stroke}, {lo.x + stroke, hi.y - stroke}},
                                     {{hi.x - stroke, lo.y + stroke}, {hi.x, hi.y - stroke}}};
        for (const auto& side : sides) {
          TextQuad q;
          q.min = side[0];
          q.max = side[1];
          q.solid = true;
          q.tinted = style.tinted;
          q.color = style.color;
          result.quads.push_back(q);
        }
        continue;
      }
      const GlyphAtlas::Place place = atlas.Locate(style.font, p.glyph, size * ppu);
      if (place.width == 0) continue;
      // The raster's own pixel size is used, not the one asked for: a 40 pixel raster drawn at
      // size 20 gives 0.5, so a glyph 18 pixels wide takes 9 units.
      const float k = size / static_cast<float>(place.pixels);  // local units per raster pixel
      TextQuad q;
      // yOffset counts down from the baseline: with -30, height 32 and k 0.5 the quad runs from 1
      // below the baseline to 15 above it.
      q.min = Vector2(x + place.xOffset * k, baseline - (place.yOffset + place.height) * k);
      q.max = Vector2(q.min.x + place.width * k, baseline - place.yOffset * k);
      q.u0 = place.x;
      q.v0 = place.y;
      q.u1 = place.x + place.width;
      q.v1 = place.y + place.height;
      q.tinted = style.tinted;
      q.color = style.color;
      result.quads.push_back(q);
    }
    top -= line.maxSize * (ascent - descent + gap);
  }
  return result;
}

float TextLayout::FitSize(const TextLayoutInput& input, float minSize, float maxSize, GlyphAtlas& atlas) {
  // Whole sizes inside the range: 10.5 to 20.7 is searched as 11 to 20. The bounds may come in
  // either order.
  const float lo = std::max(1.f, std::ceil(std::min(minSize, maxSize)));
  const float hi = std::max(lo, std::floor(std::max(minSize, maxSize)));
  TextLayoutInput probe = input;
  probe.measureOnly = true;
  const auto fits = [&](float size) {
    // This replaces the label's size, so percentage and signed size tags follow it, while a tag
    // with a plain number keeps its size.
    probe.fontSize = size;
    const Vector2 extent = Build(probe, atlas).extent;
    // A little slack for rounding: a label exactly as tall as its box fits.
    return extent.x <= input.rect.width + 0.01f && extent.y <= input.rect.height + 0.01f;
  };
  if (fits(hi)) return hi;
  // The largest whole size that fits; the smallest allowed when none does.
  int good = static_cast<int>(lo), bad = static_cast<int>(hi);
  if (!fits(lo)) return lo;
  // good fits and bad does not, throughout. From 10 and 40 with 22 the largest that fits, the
  // middles are 25, 17, 21, 23 and 22, which leaves good at 22.
  while (bad - good > 1) {
    const int mid = (good + bad) / 2;
    (fits(static_cast<float>(mid)) ? good : bad) = mid;
  }
  return static_cast<float>(good);
}

TextLayoutInput TextLayout::InputFor(const Text& text, const Rect& rect, bool wrap, float pixelsPerUnit, GlyphAtlas& atlas) {
  TextLayoutInput in;
  in.text = text.text();
  in.richText = text.richText();
  in.fontSize = text.fontSize();
  in.bold = text.bold();
  in.alignment = text.alignment();
  in.rect = rect;
  in.wrap = wrap;
  in.pixelsPerUnit = pixelsPerUnit;
  // Has to come last, as the search lays the text out with the fields set above.
  if (text.bestFit() && !in.text.empty()) in.fontSize = FitSize(in, text.bestFitMinSize(), text.bestFitMaxSize(), atlas);
  return in;
}

}  // namespace engine
