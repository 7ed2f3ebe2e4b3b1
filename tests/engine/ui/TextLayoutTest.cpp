/*
 * Checks the way from a string to textured quads: reading a font face, decoding UTF-8, choosing a
 * size, breaking and aligning lines, and packing glyphs into an atlas. Most tests fill a
 * TextLayoutInput through Input, run TextLayout::Build with an atlas, and examine the quads, the
 * line count or the extent. Build adds the glyphs it needs to the atlas it is given, so texels are
 * looked up after the call. Some tests make an atlas of their own, others use the shared one,
 * whose contents carry over from test to test. The fonts are read from fixed system paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// The smallest rectangle around the quads. With no quads the starting values remain and the edges
// come out inverted, so a caller should first make sure that something was drawn.
Rect Bounds(const std::vector<TextQuad>& quads) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const TextQuad& q : quads) {
    x0 = std::min(x0, q.min.x);
    y0 = std::min(y0, q.min.y);
    x1 = std::max(x1, q.max.x);
    y1 = std::max(y1, q.max.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Fields not set here, such as wrap and richText, keep their defaults; tests that need other
// values change them on the returned object.
TextLayoutInput Input(std::string text, Rect rect, TextAlignment alignment = TextAlignment::TopLeft, float size = 40.f) {
  TextLayoutInput in;
  in.text = std::move(text);
  in.rect = rect;
  in.alignment = alignment;
  in.fontSize = size;
  return in;
}

// True if the quad's part of the atlas holds at least one texel that is not empty. The upper
// bounds u1 and v1 are exclusive, so a quad without area gives false.
bool Covered(const FontAtlas& atlas, const TextQuad& q) {
  for (int y = q.v0; y < q.v1; ++y)
    for (int x = q.u0; x < q.u1; ++x)
      if (atlas.alpha[static_cast<size_t>(y) * atlas.width + x] > 0) return true;
  return false;
}

TEST(FontFace, ReadsTheSystemFontAndRefusesAMissingOne) {
  FontFace face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(face.loaded());
  EXPECT_GT(face.ascent(), 0.5f);
  EXPECT_LT(face.descent(), 0.f);
  // Index 0 is the font's own glyph for missing characters, so 0 means that the face does not have
  // the character.
  EXPECT_NE(face.GlyphIndex('7'), 0);
  EXPECT_NE(face.GlyphIndex(0x00D7), 0);  // the multiplication sign
  EXPECT_EQ(face.GlyphIndex(0x5E7F), 0);  // a Chinese character DejaVu does not have
  // An alpha above 200 shows that strokes were really filled, not just touched by faint edge
  // pixels.
  const FontFace::Bitmap seven = face.Rasterise(face.GlyphIndex('7'), 32.f);
  EXPECT_GT(seven.width, 0);
  EXPECT_GT(seven.height, 10);
  EXPECT_TRUE(std::any_of(seven.alpha.begin(), seven.alpha.end(), [](uint8_t a) { return a > 200; }));

  // The capture has to exist before the missing face is opened, or its message would not be
  // recorded.
  testing_support::LogCapture log;
  FontFace missing("/nonexistent/font.ttf");
  EXPECT_FALSE(missing.loaded());
  EXPECT_EQ(missing.GlyphIndex('7'), 0);
  EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

TEST(TextLayout, TheAtlasHoldsTheGlyphsOfTheText) {
  GlyphAtlas atlas("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  const uint32_t version = atlas.atlas().version;
  // Five letters, four digits, the multiplication sign and a 2 make 11 quads; the digit 2 occurs
  // twice, so there are 10 places. The literal is split because a hex escape takes in every hex
  // digit that follows and would swallow the 2.
  const TextLayoutResult r = TextLayout::Build(Input("Coins 1250 \xC3\x97" "2", Rect(0, 0, 800, 100)), atlas);
  // Every visible character, the space not.
  ASSERT_EQ(r.quads.size(), 11u);
  EXPECT_NE(atlas.atlas().version, version);
  std::set<std::pair<int, int>> places;
  for (const TextQuad& q : r.quads) {
    EXPECT_FALSE(q.solid);
    EXPECT_TRUE(Covered(atlas.atlas(), q));
    places.insert({q.u0, q.v0});
  }
  EXPECT_EQ(places.size(), 10u);  // the two 1s share one glyph
  // The solid block the plain quads sample.
  const FontAtlas& a = atlas.atlas();
  // solidUv is a fraction of the atlas size, so it is scaled to a texel. The size is read after
  // the build, which may have made the atlas grow.
  const int sx = static_cast<int>(a.solidUv.x * a.width), sy = static_cast<int>(a.solidUv.y * a.height);
  EXPECT_EQ(a.alpha[static_cast<size_t>(sy) * a.width + sx], 255);
}

TEST(TextLayout, MissingGlyphsDrawAsBoxesAndNoFontAtAllStillDraws) {
  GlyphAtlas atlas("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  // "关卡 3": two characters the font lacks, then a digit it has.
  const TextLayoutResult r = TextLayout::Build(Input("\xE5\x85\xB3\xE5\x8D\xA1 3", Rect(0, 0, 800, 100)), atlas);
  // Two missing characters with four sides each make 8 solid quads; the digit is the ninth and the
  // space draws nothing.
  ASSERT_EQ(r.quads.size(), 9u);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(r.quads[i].solid) << i;
  EXPECT_FALSE(r.quads[8].solid);
  // Each box is an outline: four sides around an empty middle.
  const Rect box = Bounds({r.quads.begin(), r.quads.begin() + 4});
  EXPECT_GT(box.width, 10.f);
  EXPECT_GT(box.height, 10.f);

  // Bytes that are not UTF-8, and a font that cannot be read: something is drawn, nothing breaks.
  testing_support::LogCapture log;
  GlyphAtlas none("/nonexistent/a.ttf", "/nonexistent/b.ttf");
  // The digit has no font, and the stray byte and the cut sequence each decode to one replacement
  // character: 3 boxes of 4 sides, 12 quads.
  const TextLayoutResult boxes = TextLayout::Build(Input("7\xFF\xC3", Rect(0, 0, 800, 100)), none);
  EXPECT_EQ(boxes.quads.size(), 12u);
  for (const TextQuad& q : boxes.quads) EXPECT_TRUE(q.solid);
}

TEST(TextLayout, CharactersTheFaceLacksComeFromTheFallbackFace) {
  const char* fallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
  // This font is optional on the machine, so its absence skips the test instead of failing it.
  if (!std::ifstream(fallback)) GTEST_SKIP() << "no fallback font installed (scripts/install-deps.sh)";
  GlyphAtlas atlas("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 512, 2048, fallback);
  // "关卡 3": both ideographs are drawn from the fallback face, the digit from the regular one.
  const TextLayoutResult r = TextLayout::Build(Input("\xE5\x85\xB3\xE5\x8D\xA1 3", Rect(0, 0, 800, 100)), atlas);
  // One quad per character: had the fallback not been used, the two ideographs would take 8 quads
  // as boxes.
  ASSERT_EQ(r.quads.size(), 3u);
  for (const TextQuad& q : r.quads) {
    EXPECT_FALSE(q.solid);
    EXPECT_TRUE(Covered(atlas.atlas(), q));
  }
  EXPECT_GT(r.quads[0].max.x - r.quads[0].min.x, 20.f);  // an ideograph is about an em wide
}

TEST(TextLayout, LongTextWrapsInsideItsRectangle) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  // The rectangle is centred on the origin, so a layout that ignored its position would leave it
  // on the right.
  const Rect rect(-150, -200, 300, 400);
  const TextLayoutResult r =
      TextLayout::Build(Input("Merge the arrows and shoot through every gate to the boss", rect), atlas);
  EXPECT_GE(r.lines, 3);
  const Rect b = Bounds(r.quads);
  EXPECT_GE(b.xMin(), rect.xMin() - 1.f);
  EXPECT_LE(b.xMax(), rect.xMax() + 1.f);
  EXPECT_LE(b.yMax(), rect.yMax() + 1.f);

  // Never inside a word: "COMPLETE" stays whole on its line even when wider than the rectangle.
  const TextLayoutResult word = TextLayout::Build(Input("LEVEL COMPLETE", Rect(0, 0, 120, 400)), atlas);
  EXPECT_EQ(word.lines, 2);
  EXPECT_GT(word.extent.x, 120.f);
  // Ideographs break between any two of them.
  const TextLayoutResult han = TextLayout::Build(Input("\u5173\u5361\u5173\u5361\u5173\u5361", Rect(0, 0, 60, 400)), atlas);
  EXPECT_GE(han.lines, 3);
  EXPECT_LE(han.extent.x, 60.f);

  // Newlines break; no wrapping keeps one line however narrow.
  TextLayoutInput lines = Input("1\n2\n\n3", Rect(0, 0, 10, 10));
  EXPECT_EQ(TextLayout::Build(lines, atlas).lines, 4);
  lines = Input("one two three", Rect(0, 0, 10, 10));
  // With wrapping on, a width of 10 would break this text at its spaces.
  lines.wrap = false;
  EXPECT_EQ(TextLayout::Build(lines, atlas).lines, 1);
}

struct FitCase {
  const char* label;
  const char* text;
  Rect rect;
  float min, max;
  float expected;  // < 0: some size inside (min, max)
};

class BestFitTest : public ::testing::TestWithParam<FitCase> {};

// FitSize chooses a size, and the same text is then measured at that size and at one above it, so
// the result has to fit and also be the largest that does, to within one unit.
TEST_P(BestFitTest, TakesTheLargestSizeThatFits) {
  const FitCase& c = GetParam();
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  TextLayoutInput in = Input(c.text, c.rect);
  const float size = TextLayout::FitSize(in, c.min, c.max, atlas);
  if (c.expected > 0.f) {
    // Exact comparison works because the expected sizes are the limits themselves, returned
    // unchanged.
    EXPECT_EQ(size, c.expected);
  } else {
    EXPECT_GT(size, c.min);
    EXPECT_LT(size, c.max);
  }
  in.measureOnly = true;
  in.fontSize = size;
  const Vector2 extent = TextLayout::Build(in, atlas).extent;
  // The minimum is also the answer when nothing fits, so at that size the text may overflow and is
  // not checked.
  if (size > c.min) {
    EXPECT_LE(extent.x, c.rect.width + 0.01f);
    EXPECT_LE(extent.y, c.rect.height + 0.01f);
    in.fontSize = size + 1.f;  // one size up no longer fits
    const Vector2 bigger = TextLayout::Build(in, atlas).extent;
    // At the maximum a larger size might still fit but is not allowed, so that case passes without
    // the overflow test.
    EXPECT_TRUE(size == c.max || bigger.x > c.rect.width || bigger.y > c.rect.height);
  }
}

// NothingFitsGivesTheMin puts 19 letters without a break into 40 px, about 2 px per letter, which
// is hopeless at size 24. The two cases with -1 must end strictly between their limits, so neither
// limit may be returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, BestFitTest,
    ::testing::Values(FitCase{"ShortTextTakesTheMax", "OK", Rect(0, 0, 600, 200), 20, 90, 90},
                      FitCase{"LongWordShrinks", "COMPLETE", Rect(0, 0, 300, 200), 20, 120, -1},
                      FitCase{"WrappedSentenceShrinks", "Tap the Continue button to select your privacy choices",
                              Rect(0, 0, 400, 150), 10, 80, -1},
                      FitCase{"NothingFitsGivesTheMin", "UNBREAKABLEWORDHERE", Rect(0, 0, 40, 20), 24, 60, 24}),
    [](const auto& info) { return std::string(info.param.label); });

struct AlignCase {
  TextAlignment alignment;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 top, 1 middle, 2 bottom
};

class TextAlignmentTest : public ::testing::TestWithParam<AlignCase> {};

// The rectangle starts away from the origin and has unequal sides, so ignoring its position or
// swapping the axes would show.
TEST_P(TextAlignmentTest, PutsTheTextOnItsSideOfTheRectangle) {
  const AlignCase& c = GetParam();
  const Rect rect(100, 50, 600, 300);
  const TextLayoutResult r = TextLayout::Build(Input("Level 12", rect, c.alignment, 48.f), GlyphAtlas::Shared());
  const Rect b = Bounds(r.quads);
  // Comes first because the bounds mean nothing if no quads were drawn.
  ASSERT_GT(b.width, 50.f);
  EXPECT_GE(b.xMin(), rect.xMin() - 1.f);
  EXPECT_LE(b.xMax(), rect.xMax() + 1.f);
  EXPECT_GE(b.yMin(), rect.yMin() - 1.f);
  EXPECT_LE(b.yMax(), rect.yMax() + 1.f);
  // These are the gaps between the text and the four edges. Y points up, so the top gap is taken
  // from yMax.
  const float left = b.xMin() - rect.xMin(), right = rect.xMax() - b.xMax();
  const float top = rect.yMax() - b.yMax(), bottom = b.yMin() - rect.yMin();
  const float slack = 16.f;  // side bearings and the line's ascent above the capitals
  if (c.column == 0) EXPECT_LT(left, slack);
  // Centred text has equal gaps; a difference of 16 allows it to sit 8 px off the middle.
  if (c.column == 1) EXPECT_NEAR(left, right, slack);
  if (c.column == 2) EXPECT_LT(right, slack);
  if (c.row == 0) EXPECT_LT(top, slack);
  if (c.row == 1) EXPECT_NEAR(top, bottom, slack);
  if (c.row == 2) EXPECT_LT(bottom, slack);
}

INSTANTIATE_TEST_SUITE_P(AllNine, TextAlignmentTest,
                         ::testing::Values(AlignCase{TextAlignment::TopLeft, 0, 0}, AlignCase{TextAlignment::Top, 1, 0},
                                           AlignCase{TextAlignment::TopRight, 2, 0}, AlignCase{TextAlignment::Left, 0, 1},
                                           AlignCase{TextAlignment::Center, 1, 1}, AlignCase{TextAlignment::Right, 2, 1},
                                           AlignCase{TextAlignment::BottomLeft, 0, 2},
                                           AlignCase{TextAlignment::Bottom, 1, 2},
                                           AlignCase{TextAlignment::BottomRight, 2, 2}));

TEST(TextLayout, RichTextTagsStyleAndDoNotShow) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  const Rect rect(0, 0, 1000, 200);
  const TextLayoutResult plain = TextLayout::Build(Input("x2 100", rect), atlas);
  const TextLayoutResult rich =
      TextLayout::Build(Input("<color=#ff000080>x2</color> <b>1</b><size=80>0</size><i>0</i>", rect), atlas);
  // Both texts show x, 2, 1, 0, 0, so the quads pair up by index: 0 and 1 are coloured, 2 is bold,
  // 3 is sized and 4 is italic.
  ASSERT_EQ(rich.quads.size(), plain.quads.size());
  EXPECT_TRUE(rich.quads[0].tinted);
  EXPECT_FLOAT_EQ(rich.quads[0].color.r, 1.f);
  EXPECT_FLOAT_EQ(rich.quads[0].color.g, 0.f);
  // The last two digits of the colour are its alpha: hex 80 is 128 of 255. The next check shows
  // that the closing tag ends the tint.
  EXPECT_NEAR(rich.quads[0].color.a, 128.f / 255.f, 1e-4f);
  EXPECT_FALSE(rich.quads[2].tinted);
  // Bold is the other face: the same digit from another place in the atlas.
  EXPECT_NE(rich.quads[2].u0 * 10000 + rich.quads[2].v0, plain.quads[2].u0 * 10000 + plain.quads[2].v0);
  // The sized digit is twice as tall.
  const float plainHeight = plain.quads[3].max.y - plain.quads[3].min.y;
  // The tag asks for 80 against the default 40. The 15% margin leaves room for rounding to whole
  // pixels.
  EXPECT_NEAR(rich.quads[3].max.y - rich.quads[3].min.y, 2.f * plainHeight, 0.15f * plainHeight);

  // Without rich text the tags are characters.
  TextLayoutInput raw = Input("<b>1</b>", rect);
  raw.richText = false;
  // 3 characters for the opening tag, 1 digit and 4 for the closing tag make 8.
  EXPECT_EQ(TextLayout::Build(raw, atlas).quads.size(), 8u);
}

TEST(TextLayout, DecodesUtf8AndReplacesBadBytes) {
  // Sequences of two and three bytes: C3 97 gives 3 * 64 + 23 = 215, which is D7.
  EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3\x97\xE2\x82\xAC"), (std::vector<uint32_t>{'a', 0xD7, 0x20AC}));
  EXPECT_EQ(TextLayout::DecodeUtf8("\xF0\x9F\x92\xB0"), (std::vector<uint32_t>{0x1F4B0}));
  // A lone continuation byte, an overlong '/', a surrogate, a cut sequence.
  EXPECT_EQ(TextLayout::DecodeUtf8("\x80" "\xC0\xAF" "\xED\xA0\x80" "\xE2\x82"),
            (std::vector<uint32_t>(8, 0xFFFD)));
}

TEST(GlyphAtlas, GrowsKeepingEveryPlaceAndStartsAgainWhenFull) {
  const char* regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const char* bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Copies the texels of one place row by row. The atlas width is looked up on each call because
  // growing changes the length of a row.
  auto texels = [](const GlyphAtlas& atlas, const GlyphAtlas::Place& p) {
    std::vector<uint8_t> out;
    for (int y = p.y; y < p.y + p.height; ++y)
      for (int x = p.x; x < p.x + p.width; ++x) out.push_back(atlas.atlas().alpha[static_cast<size_t>(y) * atlas.atlas().width + x]);
    return out;
  };
  {
    GlyphAtlas atlas(regular, bold, 64, 256);
    const FontFace& face = atlas.face(FontStyle::Regular);
    // A 128 px glyph does not fit in 64 x 64: the atlas grows for it.
    const GlyphAtlas::Place a = atlas.Locate(FontStyle::Regular, face.GlyphIndex('A'), 100.f);
    ASSERT_GT(a.width, 0);
    const std::vector<uint8_t> before = texels(atlas, a);
    // Copies, so that they still hold the old size after the next glyph makes the atlas grow.
    const int width = atlas.atlas().width, height = atlas.atlas().height;
    EXPECT_GT(width * height, 64 * 64);
    (void)atlas.Locate(FontStyle::Regular, face.GlyphIndex('W'), 100.f);
    // A reset would make the place of A invalid. The two assertions establish that the atlas grew
    // and was not emptied; only then does the comparison below prove that the texels were kept.
    ASSERT_EQ(atlas.resets(), 0u);
    ASSERT_GT(atlas.atlas().width * atlas.atlas().height, width * height);
    EXPECT_EQ(texels(atlas, a), before);  // rows were copied: the old place still holds its glyph
    // Asking for the same glyph again must return the stored place, not pack a second copy.
    EXPECT_EQ(atlas.Locate(FontStyle::Regular, face.GlyphIndex('A'), 100.f).x, a.x);
  }
  // More glyphs than fit in 256 x 256 at 128 px: once full it empties itself and goes on.
  GlyphAtlas atlas(regular, bold, 64, 256);
  const FontFace& face = atlas.face(FontStyle::Regular);
  for (char c = 'B'; c <= 'Z'; ++c) {
    // The place is checked at once, within the loop, because a later glyph may empty the atlas and
    // reuse the space.
    const GlyphAtlas::Place p = atlas.Locate(FontStyle::Regular, face.GlyphIndex(static_cast<uint32_t>(c)), 100.f);
    EXPECT_GT(p.width, 0) << c;
    EXPECT_LE(p.x + p.width, atlas.atlas().width);
    EXPECT_LE(p.y + p.height, atlas.atlas().height);
  }
  EXPECT_GE(atlas.resets(), 1u);
  // The atlas has grown from 64 to its limit of 256 and keeps that width through the reset.
  EXPECT_EQ(atlas.atlas().width, 256);
}

}  // namespace
