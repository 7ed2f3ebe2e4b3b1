#include "engine/scene/Transform.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/WorldText.h"

namespace engine {

namespace {

// A world text without a rectangle: world units per unit of font size, so the default size of 36
// stands about 0.7 m tall on a gate or a chest.
constexpr float kWorldTextUnit = 0.02f;
// Raster size for texts whose pixel size depends on the camera (world space).
constexpr float kWorldTextPixels = 64.f;

// What a label's layout depends on, as last painted.
struct TextKey {
  std::string text;
  bool richText = true, bold = false, bestFit = false, wrap = true;
  float fontSize = 0.f, fitMin = 0.f, fitMax = 0.f;
  TextAlignment alignment = TextAlignment::TopLeft;
  Rect rect;
  int pixelSize = 0;

  bool operator==(const TextKey&) const = default;
};

struct CachedText {
  TextKey key;
  TextLayoutResult layout;
  uint64_t lastPaint = 0;
};

struct PainterState {
  std::unordered_map<const Text*, CachedText> texts;  // checked by content, so a reused address is harmless
  uint64_t paints = 0;
  ImageGeometry geometry;
};

PainterState& State() {
  static PainterState state;
  return state;
}

struct Target {
  std::vector<UiVertex>* vertices;
  std::vector<uint32_t>* indices;
  bool screen;
};

Vector3 Place(const Matrix4x4& m, Vector3 local, bool screen) {
  Vector3 p = m.MultiplyPoint3x4(local);
  if (screen) p.z = 0.f;
  return p;
}

void EmitImage(const Image& image, const Matrix4x4& m, const Rect& rect, Color color, Target target) {
  ImageGeometry& g = State().geometry;
  g.points.clear();
  g.indices.clear();
  ImageGeometry::Build(image, g);
  const Vector2 uv = GlyphAtlas::Shared().atlas().solidUv;
  const auto base = static_cast<uint32_t>(target.vertices->size());
  for (const Vector2& p : g.points) {
    const Vector3 local(rect.x + p.x * rect.width, rect.y + p.y * rect.height, 0.f);
    target.vertices->push_back({Place(m, local, target.screen), uv, color});
  }
  for (uint32_t i : g.indices) target.indices->push_back(base + i);
}

const TextLayoutResult& LayoutOf(const Text& text, const Rect& rect, bool wrap, float pixelsPerUnit) {
  PainterState& state = State();
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  CachedText& cached = state.texts[&text];
  cached.lastPaint = state.paints;
  TextKey key{text.text(),      text.richText(),       text.bold(),           text.bestFit(),
              wrap,             text.fontSize(),       text.bestFitMinSize(), text.bestFitMaxSize(),
              text.alignment(), rect,                  GlyphAtlas::PixelSizeFor(text.fontSize() * pixelsPerUnit)};
  if (key == cached.key && cached.layout.atlasResets == atlas.resets()) return cached.layout;
  cached.key = std::move(key);
  cached.layout = TextLayout::Build(TextLayout::InputFor(text, rect, wrap, pixelsPerUnit, atlas), atlas);
  return cached.layout;
}

void EmitText(const Text& text, const Matrix4x4& m, const Rect& rect, bool wrap, float pixelsPerUnit, Color color,
              Target target) {
  if (text.text().empty() || text.fontSize() <= 0.f) return;
  const TextLayoutResult& layout = LayoutOf(text, rect, wrap, pixelsPerUnit);
  const FontAtlas& atlas = GlyphAtlas::Shared().atlas();
  const float su = 1.f / static_cast<float>(atlas.width), sv = 1.f / static_cast<float>(atlas.height);
  // The outline: the glyphs drawn first in its colour, shifted a little each way.
  const Color outline = text.outlineColor();
  const bool outlined = outline.a > 0.f;
  const float o = outlined ? std::max(1.5f / std::max(pixelsPerUnit, 0.0001f), text.fontSize() * 0.045f) : 0.f;
  static const Vector2 kShifts[] = {{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}, {0.f, -1.4f}};
  const int passes = outlined ? 6 : 1;
  for (int pass = 0; pass < passes; ++pass)
  for (const TextQuad& q : layout.quads) {
    const bool last = pass == passes - 1;
    const Vector2 shift = last ? Vector2() : kShifts[pass] * o;
    Color c = color;
    if (q.tinted) c = Color(q.color.r, q.color.g, q.color.b, q.color.a * color.a);
    if (!last) c = Color(outline.r, outline.g, outline.b, outline.a * color.a);
    Vector2 uv[4];
    if (q.solid) {
      uv[0] = uv[1] = uv[2] = uv[3] = atlas.solidUv;
    } else {
      // Row 0 of the atlas is its top: the quad's top edge samples v0.
      uv[0] = Vector2(q.u0 * su, q.v1 * sv);
      uv[1] = Vector2(q.u0 * su, q.v0 * sv);
      uv[2] = Vector2(q.u1 * su, q.v0 * sv);
      uv[3] = Vector2(q.u1 * su, q.v1 * sv);
    }
    const Vector2 lo = q.min + shift, hi = q.max + shift;
    const Vector3 corners[4] = {{lo.x, lo.y, 0.f}, {lo.x, hi.y, 0.f}, {hi.x, hi.y, 0.f}, {hi.x, lo.y, 0.f}};
    const auto base = static_cast<uint32_t>(target.vertices->size());
    for (int i = 0; i < 4; ++i) target.vertices->push_back({Place(m, corners[i], target.screen), uv[i], c});
    target.indices->insert(target.indices->end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

float ScaleX(const Matrix4x4& m) { return std::sqrt(m.m00 * m.m00 + m.m10 * m.m10 + m.m20 * m.m20); }

// What one object holds that drawing cares about, found in one pass over its components: exact
// type checks are far cheaper than a dynamic cast per kind per object (the UI is walked each frame).
struct Parts {
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  std::vector<Graphic*> graphics;  // images and screen texts, in component order
  Selectable* control = nullptr;   // a button or toggle: drawn by its state
  float groupAlpha = 1.f;
  bool anyGroup = false;
  bool ignoreParentGroups = false;
};

void Inspect(const GameObject& object, Parts& parts) {
  parts = Parts{};
  for (Component* c : object.GetComponents<Component>()) {
    const std::type_info& type = typeid(*c);
    if (type == typeid(RectTransform)) {
      parts.rect = static_cast<RectTransform*>(c);
    } else if (type == typeid(Image) || type == typeid(Text)) {
      parts.graphics.push_back(static_cast<Graphic*>(c));
    } else if (type == typeid(Button) || type == typeid(Toggle)) {
      if (!parts.control) parts.control = static_cast<Selectable*>(c);
    } else if (type == typeid(Canvas)) {
      if (!parts.canvas) parts.canvas = static_cast<Canvas*>(c);
    } else if (type == typeid(CanvasGroup)) {
      auto* group = static_cast<CanvasGroup*>(c);
      if (!group->enabled()) continue;
      parts.anyGroup = true;
      parts.groupAlpha *= group->alpha();
      parts.ignoreParentGroups = parts.ignoreParentGroups || group->ignoreParentGroups();
    }
  }
}

// A control's state, passed down to everything drawn on it (its label and icons too).
struct Tint {
  float shade = 1.f;  // pressed: darker
  bool grey = false;  // disabled
};

// Pressed: 15% darker and 0.95 of the size about its centre; disabled: grey at half alpha.
constexpr float kPressedShade = 0.85f, kPressedScale = 0.95f, kDisabledAlpha = 0.5f;

Color Tinted(Color c, const Tint& tint) {
  if (tint.grey) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float g = 0.35f + 0.4f * l;
    c = Color(g, g, g, c.a);
  }
  return Color(c.r * tint.shade, c.g * tint.shade, c.b * tint.shade, c.a);
}

void DrawGraphics(const Parts& parts, const Matrix4x4& m, float alpha, const Tint& tint, Target target) {
  if (alpha <= 0.f || !parts.rect) return;  // a graphic without a rectangle has no place on a canvas
  for (Graphic* graphic : parts.graphics) {
    if (!graphic->enabled()) continue;
    Color color = Tinted(graphic->color(), tint);
    color.a *= alpha;
    if (color.a <= 0.f) continue;
    if (typeid(*graphic) == typeid(Image)) {
      EmitImage(*static_cast<Image*>(graphic), m, parts.rect->rect(), color, target);
    } else {
      auto* text = static_cast<Text*>(graphic);
      const float ppu = target.screen ? ScaleX(m) : kWorldTextPixels / std::max(text->fontSize(), 1.f);
      EmitText(*text, m, parts.rect->rect(), true, ppu, color, target);
    }
  }
}

void Walk(Transform& t, const Canvas& sortCanvas, const Matrix4x4& parent, float parentAlpha, Tint tint, Target target) {
  GameObject* object = t.gameObject();
  if (!object->activeInHierarchy()) return;
  Parts parts;
  Inspect(*object, parts);
  if (parts.canvas && parts.canvas != &sortCanvas) {
    if (parts.canvas->overrideSorting()) return;  // painted in its own place
    if (!parts.canvas->enabled()) return;
  }
  if (parts.rect) parts.rect->Sync();
  Matrix4x4 m = parent * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  float alpha = !parts.anyGroup ? parentAlpha : (parts.ignoreParentGroups ? 1.f : parentAlpha) * parts.groupAlpha;
  if (parts.control && parts.rect) {
    if (!parts.control->IsInteractable()) {
      tint.grey = true;
      alpha *= kDisabledAlpha;
    } else if (parts.control->isPressed()) {
      tint.shade *= kPressedShade;
      const Vector2 c = parts.rect->rect().center();
      m = m * Matrix4x4::Translate(Vector3(c.x, c.y, 0.f)) * Matrix4x4::Scale(Vector3(kPressedScale, kPressedScale, 1.f)) *
          Matrix4x4::Translate(Vector3(-c.x, -c.y, 0.f));
    }
  }
  DrawGraphics(parts, m, alpha, tint, target);
  for (int i = 0; i < t.childCount(); ++i) Walk(*t.GetChild(i), sortCanvas, m, alpha, tint, target);
}

bool ChainEnabled(Canvas* canvas) {
  for (Canvas* c = canvas; c;) {
    if (!c->enabled()) return false;
    Transform* parent = c->transform()->parent();
    c = parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
  }
  return true;
}

void PaintCanvas(Canvas& canvas, Target target) {
  Transform* t = canvas.transform();
  GameObject* object = canvas.gameObject();
  // Bring every rectangle above in line, then walk down from the canvas with its parent's matrix.
  if (auto* rt = object->GetComponent<RectTransform>()) (void)rt->GetWorldCorners();
  const Matrix4x4 parent = t->parent() ? t->parent()->localToWorldMatrix() : Matrix4x4::identity();
  Transform* above = t->parent();
  const float alpha = above ? CanvasGroup::EffectOn(*above->gameObject()).alpha : 1.f;
  Walk(*t, canvas, parent, alpha, Tint{}, target);
}

void PaintWorldText(WorldText& text, Target target) {
  GameObject* object = text.gameObject();
  Color color = text.color();
  color.a *= CanvasGroup::EffectOn(*object).alpha;
  if (color.a <= 0.f) return;
  const float ppu = kWorldTextPixels / std::max(text.fontSize(), 1.f);
  const RectTransform* rt = object->GetComponent<RectTransform>();
  if (rt) (void)rt->GetWorldCorners();
  const Matrix4x4 m = text.transform()->localToWorldMatrix();
  if (rt) {
    EmitText(text, m, rt->rect(), true, ppu, color, target);
    return;
  }
  // Laid out about its own position, on one line per newline.
  EmitText(text, m * Matrix4x4::Scale(Vector3(kWorldTextUnit, kWorldTextUnit, kWorldTextUnit)), Rect(), false, ppu,
           color, target);
}

struct Entry {
  Component* component;
  bool isCanvas;
  int sortingOrder;
  int64_t created;
};

void PaintOnce(UiDrawList& out) {
  out.Clear();
  World* world = World::Find();
  if (!world) return;
  std::vector<Entry> screen, worldSpace;
  for (Canvas* canvas : UiObjects::Canvases(world)) {
    if (!canvas->IsAlive() || !canvas->gameObject()->activeInHierarchy()) continue;
    if (canvas->sortingCanvas() != canvas || !ChainEnabled(canvas)) continue;
    Entry e{canvas, true, canvas->sortingOrder(), canvas->GetInstanceID()};
    (canvas->rootCanvas()->isScreenSpace() ? screen : worldSpace).push_back(e);
  }
  for (WorldText* text : UiObjects::WorldTexts(world)) {
    if (!text->IsAlive() || !text->isActiveAndEnabled()) continue;
    worldSpace.push_back({text, false, text->sortingOrder(), text->GetInstanceID()});
  }
  const auto order = [](const Entry& a, const Entry& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.created < b.created;
  };
  std::stable_sort(screen.begin(), screen.end(), order);
  std::stable_sort(worldSpace.begin(), worldSpace.end(), order);
  const Target screenTarget{&out.screenVertices, &out.screenIndices, true};
  const Target worldTarget{&out.worldVertices, &out.worldIndices, false};
  for (const Entry& e : screen) PaintCanvas(*static_cast<Canvas*>(e.component), screenTarget);
  for (const Entry& e : worldSpace) {
    if (e.isCanvas) PaintCanvas(*static_cast<Canvas*>(e.component), worldTarget);
    else PaintWorldText(*static_cast<WorldText*>(e.component), worldTarget);
  }
}

}  // namespace

void UiPainter::Paint(UiDrawList& out) {
  PainterState& state = State();
  const GlyphAtlas& atlas = GlyphAtlas::Shared();
  ++state.paints;
  // Glyphs added on the way may grow or empty the atlas, which moves the texture coordinates
  // already written: paint again (the glyphs are then all there).
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int width = atlas.atlas().width, height = atlas.atlas().height;
    const uint32_t resets = atlas.resets();
    PaintOnce(out);
    if (width == atlas.atlas().width && height == atlas.atlas().height && resets == atlas.resets()) break;
  }
  // Forget the layouts of labels not painted for a while.
  if (state.paints % 64 == 0)
    std::erase_if(state.texts, [&](const auto& entry) { return entry.second.lastPaint + 64 < state.paints; });
}

const FontAtlas& UiPainter::Font() { return GlyphAtlas::Shared().atlas(); }

}  // namespace engine
