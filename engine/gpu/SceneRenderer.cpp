/*
 * Turns a render world into OpenGL draw calls on the context given at construction. Draw clears
 * the target, gathers the frame's lighting, then runs the active cameras in depth order, and
 * screen UI goes over the result. Within a camera the order is background, solid meshes, blended
 * meshes, facing geometry and world UI, because the later layers test against depth they do not
 * write. Mesh buffers are cached by address in Upload, while facing and UI geometry is sent again
 * for each draw. GL state carries over between methods: the depth function set in DrawMeshes still
 * serves the facing geometry and world UI.
 */
#include "engine/gpu/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// vDistance is the length of the view-space position, so fog depends on the true distance from the
// eye and does not shift when the camera merely turns.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uNormalMatrix;
out vec3 vNormal;
out vec4 vColor;
out float vDistance;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vColor = aColor;
  vDistance = length((uView * world).xyz);
}
)";

// A zero normal, which Upload writes for meshes without normals, counts as fully lit instead of
// being divided by its zero length. uFog packs density, start and end: in mode 1 with start 10 and
// end 30, a fragment at distance 20 keeps half its colour. The 1e-4 floor avoids dividing by zero
// when start equals end. Emission is added before the fog, so fog hides it too.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in float vDistance;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  float len = length(vNormal);
  float lit = len > 0.0 ? max(dot(vNormal / len, uLightDir), 0.0) : 1.0;
  vec3 color = base.rgb * (uAmbient + uLightColor * lit) + uEmission;
  float keep = 1.0;
  if (uFogMode == 1) keep = clamp((uFog.z - vDistance) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
  else if (uFogMode == 2) keep = exp(-uFog.x * vDistance);
  else if (uFogMode == 3) keep = exp(-(uFog.x * vDistance) * (uFog.x * vDistance));
  fragColor = vec4(mix(uFogColor.rgb, color, keep), base.a);
}
)";

// There is no model matrix: vertices arrive in world space, or in clip space when DrawSky passes
// the identity.
const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPosition, 1.0);
  vColor = aColor;
}
)";

const char* kColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uProjection * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// The atlas has one channel, read as coverage. It scales alpha alone, so the vertex colour sets
// the hue of glyphs and plain quads alike.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

// Alpha is left as it was, and the scaled channels are not clamped, so an intensity above 1 can
// push them past 1.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Depends on the matrix being sixteen adjacent floats starting at m00, in the column order that
// GL_FALSE for transpose tells OpenGL to expect.
const float* Floats(const Matrix4x4& m) { return &m.m00; }

// A missing object counts as layer 0. Layers outside 0 to 31 pass before the shift is reached, as
// they have no bit in the mask. A mask of 5 lets layers 0 and 2 through but not layer 1.
bool InMask(int mask, const GameObject* go) {
  const int layer = go ? go->layer() : 0;
  return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
}

// A steady pseudo-random direction for one particle, so it keeps its path from frame to frame.
Vector3 ParticleDirection(double emittedAt, int index) {
  // The seed is the emission time in whole milliseconds mixed with the index, so nothing has to be
  // stored per particle. Batches emitted within the same millisecond share directions for equal
  // indices.
  uint64_t h = static_cast<uint64_t>(emittedAt * 1000.0) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(index) * 0xBF58476D1CE4E5B9ull;
  // Calls advance h, so their order matters. The low 24 bits fit a float exactly, and dividing by
  // their maximum gives a value from 0 to 1 with both ends possible.
  auto next = [&h] {
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  };
  // An even height plus an even angle spreads the directions evenly over the sphere. For z = 0.6
  // the ring radius is 0.8, which keeps the length at 1; the max guards the root against rounding
  // below zero.
  const float z = next() * 2.f - 1.f, a = next() * 6.2831853f;
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(a), z, r * std::sin(a)};
}

constexpr int kMaxParticlesDrawn = 2000;  // per system; beyond it the look does not change
constexpr float kMaxParticleShareOfView = 0.08f;

}  // namespace

// Filled once per Draw and shared by its cameras. The defaults describe a world without a light:
// black light colour leaves ambient and emission. toLight has to be a unit vector, since the
// shader does not normalise it.
struct SceneRenderer::Lighting {
  Vector3 toLight{0.f, 1.f, 0.f};
  Color lightColor{0.f, 0.f, 0.f, 1.f};
  Color ambient;
  int fogMode = 0;  // 0 off, else the FogMode
  Color fogColor;
  float fogDensity = 0.f, fogStart = 0.f, fogEnd = 0.f;
};

// Members initialise in declaration order, so context_ must stay declared before gl_, and gl_
// before the programs that take it. The context must not be null. A failed build is logged here
// once, and Draw then just clears to black.
SceneRenderer::SceneRenderer(std::shared_ptr<GpuContext> context)
    : context_(std::move(context)), gl_(context_->gl()), litProgram_(gl_), colorProgram_(gl_), uiProgram_(gl_) {
  Build();
  if (!ok()) Log::Error("SceneRenderer: " + error_);
}

// The context must be current for these deletes; context_ itself is released after this body has
// run. OpenGL ignores deletion of name 0, so buffers that a failed Build left unmade need no
// check.
SceneRenderer::~SceneRenderer() {
  for (auto& [key, m] : meshes_) {
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(1, &m.vbo);
    gl_.DeleteBuffers(1, &m.ibo);
  }
  for (StreamBuffer* s : {&colorStream_, &uiStream_}) {
    gl_.DeleteVertexArrays(1, &s->vao);
    gl_.DeleteBuffers(1, &s->vbo);
    gl_.DeleteBuffers(1, &s->ibo);
  }
  if (fontTexture_) gl_.DeleteTextures(1, &fontTexture_);
}

// Stops at the first program that fails, before any buffer or texture name is made, so those stay
// 0.
void SceneRenderer::Build() {
  if (!litProgram_.Build(kLitVertex, kLitFragment, error_) || !colorProgram_.Build(kColorVertex, kColorFragment, error_) ||
      !uiProgram_.Build(kUiVertex, kUiFragment, error_))
    return;
  const GlProgram& p = litProgram_;
  // The values must follow the field order of lit_. All are GLint, so a swapped pair would still
  // compile and feed the wrong uniform.
  lit_ = {p.Uniform("uModel"),    p.Uniform("uViewProj"),   p.Uniform("uView"),     p.Uniform("uNormalMatrix"),
          p.Uniform("uColor"),    p.Uniform("uEmission"),   p.Uniform("uLightDir"), p.Uniform("uLightColor"),
          p.Uniform("uAmbient"),  p.Uniform("uFogMode"),    p.Uniform("uFogColor"), p.Uniform("uFog")};
  colorViewProj_ = colorProgram_.Uniform("uViewProj");
  uiProjection_ = uiProgram_.Uniform("uProjection");
  uiAtlas_ = uiProgram_.Uniform("uAtlas");

  // Two streamed batches: position + colour, and position + uv + colour.
  auto stream = [this](StreamBuffer& s, bool withUv) {
    gl_.GenVertexArrays(1, &s.vao);
    gl_.GenBuffers(1, &s.vbo);
    gl_.GenBuffers(1, &s.ibo);
    // The vertex array is bound first so that it records the attribute pointers and the index
    // buffer. It does not record the GL_ARRAY_BUFFER binding, which is why the draw methods rebind
    // vbo but not ibo.
    gl_.BindVertexArray(s.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    // Attribute numbers must match the layout locations in the shader that reads the stream. The
    // offsetof values are byte offsets into the bound buffer, not addresses.
    if (withUv) {
      const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
      gl_.EnableVertexAttribArray(0);
      gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
      gl_.EnableVertexAttribArray(1);
      gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
      gl_.EnableVertexAttribArray(2);
      gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    } else {
      const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
      gl_.EnableVertexAttribArray(0);
      gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColorVertex, position)));
      gl_.EnableVertexAttribArray(1);
      gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    }
    gl_.BindVertexArray(0);
  };
  stream(colorStream_, false);
  stream(uiStream_, true);
  // Just the name is made here; the first successful pass through Draw gives it storage in
  // UploadFont.
  gl_.GenTextures(1, &fontTexture_);
}

// The font is fetched after painting, so any atlas change made while painting reaches UploadFont
// in the same frame.
void SceneRenderer::DrawFrame(RenderWorld& world) {
  UiPainter::Paint(ui_);
  Draw(world, &ui_, UiPainter::Font());
}

void SceneRenderer::Draw(RenderWorld& world, const UiDrawList* ui, const FontAtlas& font) {
  stats_.cameras = stats_.meshDraws = stats_.facingQuads = 0;
  const int w = context_->width(), h = context_->height();
  // Clears obey the scissor box and the depth mask, and the previous frame's last camera leaves
  // the scissor test on. Without these resets the clear could miss part of the target.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Viewport(0, 0, w, h);
  gl_.DepthMask(GL_TRUE);
  gl_.ClearColor(0.f, 0.f, 0.f, 1.f);
  gl_.ClearDepth(1.0);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Placed after the clear, so a renderer without shaders still yields a black frame rather than
  // stale pixels.
  if (!ok()) return;
  UploadFont(font);

  // The lighting every camera shares: the brightest enabled light, the ambient, the fog.
  Lighting lighting;
  const auto& s = world.settings;
  lighting.ambient = Scaled(s.ambientLight, s.ambientIntensity);
  const Light* brightest = nullptr;
  // The strict comparison keeps the earlier light on a tie: intensities 1, 3, 3 pick the second.
  for (const Light* light : world.lights())
    if (light->enabled() && light->gameObject() && light->gameObject()->activeInHierarchy() &&
        (!brightest || light->intensity() > brightest->intensity()))
      brightest = light;
  if (brightest) {
    // Negated because the shader wants the direction towards the light. The light's position is
    // not used, so it shines as if infinitely far away.
    lighting.toLight = -brightest->transform()->forward().normalized();
    lighting.lightColor = Scaled(brightest->color(), brightest->intensity());
  }
  // With fog off the mode stays 0, which matches none of the shader's branches and leaves the
  // colour untouched. The enum value goes to the shader as is, so its numbers must agree with
  // those branches.
  if (s.fog) {
    lighting.fogMode = static_cast<int>(s.fogMode);
    lighting.fogColor = s.fogColor;
    lighting.fogDensity = s.fogDensity;
    lighting.fogStart = s.fogStartDistance;
    lighting.fogEnd = s.fogEndDistance;
  }

  std::vector<Camera*> cameras;
  for (Camera* c : world.cameras())
    if (c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy()) cameras.push_back(c);
  // Being stable, the sort keeps list order for equal depths: depths 0, -1, 0 draw as second,
  // first, third.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  // World-space UI goes with the main camera (or, without one, the last camera drawn).
  Camera* uiCamera = Camera::main();
  // A main camera that is null or was filtered out above is not found here, so the fallback covers
  // both. With no camera at all, world UI is skipped.
  if (std::find(cameras.begin(), cameras.end(), uiCamera) == cameras.end()) uiCamera = cameras.empty() ? nullptr : cameras.back();
  for (Camera* camera : cameras) DrawCamera(world, *camera, lighting, camera == uiCamera ? ui : nullptr);

  if (ui && !ui->screenIndices.empty()) {
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, w, h);
    // The projection spans the logical screen while the viewport spans the drawable, so UI scales
    // with it: an 800 x 600 screen on a 1600 x 1200 drawable covers 2 x 2 pixels per unit.
    const Matrix4x4 pixels = Matrix4x4::Ortho(0.f, static_cast<float>(world.screen.width), 0.f,
                                              static_cast<float>(world.screen.height), -1.f, 1.f);
    DrawUi(ui->screenVertices, ui->screenIndices, pixels, false);
  }
  DropGoneMeshes();
  stats_.cachedMeshes = static_cast<int>(meshes_.size());
}

// Draws one camera into its part of the target. ui is null except for the camera chosen to carry
// the world-space UI.
void SceneRenderer::DrawCamera(RenderWorld& world, Camera& camera, const Lighting& lighting, const UiDrawList* ui) {
  ++stats_.cameras;
  // The camera's pixel rect is in screen pixels; the drawable may be another size.
  const float sx = static_cast<float>(context_->width()) / static_cast<float>(std::max(world.screen.width, 1));
  const float sy = static_cast<float>(context_->height()) / static_cast<float>(std::max(world.screen.height, 1));
  const Rect r = camera.pixelRect();
  const int x = static_cast<int>(std::lround(r.x * sx)), y = static_cast<int>(std::lround(r.y * sy));
  // A rect that rounds to nothing still gets one pixel. With a drawable twice the screen size, a
  // rect 400 wide at x = 400 becomes 800 wide at x = 800.
  const int vw = std::max(1, static_cast<int>(std::lround(r.width * sx)));
  const int vh = std::max(1, static_cast<int>(std::lround(r.height * sy)));
  gl_.Viewport(x, y, vw, vh);
  // glClear ignores the viewport, so the scissor box is what keeps this camera's clear from wiping
  // its neighbours.
  gl_.Scissor(x, y, vw, vh);
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.DepthMask(GL_TRUE);

  // Clearing depth stops geometry of earlier cameras from hiding this one's. Skybox needs no
  // colour clear because DrawSky covers the whole viewport, and Nothing keeps both buffers so that
  // drawing continues into the earlier depth.
  switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox:
      gl_.Clear(GL_DEPTH_BUFFER_BIT);
      DrawSky(lighting);
      break;
    case CameraClearFlags::SolidColor: {
      const Color c = camera.backgroundColor();
      gl_.ClearColor(c.r, c.g, c.b, 1.f);
      gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      gl_.Clear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  const Matrix4x4 view = camera.worldToCameraMatrix();
  const Matrix4x4 viewProj = camera.projectionMatrix() * view;
  // Solid meshes must come first: they write the depth that hides facing geometry and world UI
  // behind them.
  DrawMeshes(world, camera, viewProj, view, lighting);
  DrawFacing(world, camera, viewProj);
  if (ui && !ui->worldIndices.empty()) DrawUi(ui->worldVertices, ui->worldIndices, viewProj, true);
}

void SceneRenderer::DrawSky(const Lighting& lighting) {
  // A vertical gradient: the ambient colour at the horizon, lighter overhead.
  const Color low = lighting.ambient;
  // An ambient channel of 0.2 becomes 0.2 + 0.8 * 0.45 = 0.56 at the top.
  const Color high = Color::LerpUnclamped(low, Color::white(), 0.45f);
  // The corners are in clip space, so the quad fills the viewport and the gradient does not move
  // with the camera's pitch.
  const std::vector<ColorVertex> quad = {{{-1.f, -1.f, 0.f}, low}, {{1.f, -1.f, 0.f}, low}, {{1.f, 1.f, 0.f}, high},
                                         {{-1.f, 1.f, 0.f}, high}};
  static const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
  // Turning the depth test off also stops depth writes, so the sky leaves the cleared depth as it
  // is and cannot hide a mesh.
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_BLEND);
  DrawColored(quad, indices, Matrix4x4::identity());
}

void SceneRenderer::DrawMeshes(RenderWorld& world, Camera& camera, const Matrix4x4& viewProj, const Matrix4x4& view,
                               const Lighting& lighting) {
  // The program must be in use before its uniforms are set. These values hold for the whole
  // camera; the draw lambda sets the ones that vary by item.
  litProgram_.Use();
  gl_.UniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, Floats(viewProj));
  gl_.UniformMatrix4fv(lit_.view, 1, GL_FALSE, Floats(view));
  gl_.Uniform3f(lit_.lightDir, lighting.toLight.x, lighting.toLight.y, lighting.toLight.z);
  gl_.Uniform3f(lit_.lightColor, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
  gl_.Uniform3f(lit_.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
  gl_.Uniform1i(lit_.fogMode, lighting.fogMode);
  gl_.Uniform4f(lit_.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b, 1.f);
  gl_.Uniform3f(lit_.fog, lighting.fogDensity, lighting.fogStart, lighting.fogEnd);
  gl_.Enable(GL_DEPTH_TEST);
  // Material slots redraw the same triangles at equal depth, so a strict less-than test would
  // reject the later slots.
  gl_.DepthFunc(GL_LEQUAL);
  // Both faces are drawn, and a back face is lit with the same normal as the front.
  gl_.Disable(GL_CULL_FACE);

  // The mesh pointer leads into meshes_. Uploads later in the loop may rehash the map, but
  // unordered_map does not move its elements, and entries are erased only after the cameras are
  // done.
  struct Item {
    const GpuMesh* mesh;
    Matrix4x4 model;
    Color color, emission;
    float distance;
  };
  std::vector<Item> blended;
  const Vector3 eye = camera.transform()->position();
  auto draw = [this](const Item& item) {
    gl_.UniformMatrix4fv(lit_.model, 1, GL_FALSE, Floats(item.model));
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
    // normal (1, 1, 0) becomes (0.5, 1, 0). The shader restores the length.
    const Matrix4x4 normal = item.model.inverse().transpose();
    gl_.UniformMatrix4fv(lit_.normalMatrix, 1, GL_FALSE, Floats(normal));
    gl_.Uniform4f(lit_.color, item.color.r, item.color.g, item.color.b, item.color.a);
    gl_.Uniform3f(lit_.emission, item.emission.r, item.emission.g, item.emission.b);
    gl_.BindVertexArray(item.mesh->vao);
    gl_.DrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.meshDraws;
  };

  // Set again for each camera, as the one before may have left blending on.
  gl_.Disable(GL_BLEND);
  gl_.DepthMask(GL_TRUE);
  for (Renderer* r : world.renderers()) {
    if (!r->isVisible() || r->shadowCastingMode() == ShadowCastingMode::ShadowsOnly) continue;
    GameObject* go = r->gameObject();
    if (!InMask(camera.cullingMask(), go)) continue;
    // A skinned mesh draws in its bind pose under its own transform: the bones do not bend it.
    std::shared_ptr<Mesh> mesh;
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r)) {
      mesh = skinned->sharedMesh();
    } else if (dynamic_cast<MeshRenderer*>(r)) {
      auto* filter = go->GetComponent<MeshFilter>();
      if (filter) mesh = filter->sharedMesh();
    } else {
      // Sprites, lines and trails are left to DrawFacing.
      continue;
    }
    const GpuMesh* gpu = mesh ? Upload(mesh) : nullptr;
    if (!gpu) continue;
    const Matrix4x4 model = r->transform()->localToWorldMatrix();
    // The mesh is one triangle list: every material slot draws it, the later slots over the earlier.
    for (int i = 0; i < r->materialCount(); ++i) {
      const auto& material = r->sharedMaterials()[static_cast<size_t>(i)];
      if (!material) continue;
      Color color = r->ResolvedColor(i, "_Color");
      // Clear counts as "no colour given" only if the material lacks the property; a material that
      // does have it may be fully transparent.
      if (color == Color::clear() && !material->HasProperty("_Color")) color = Color::white();
      const Item item{gpu, model, color, r->ResolvedColor(i, "_EmissionColor"), (r->bounds().center - eye).magnitude()};
      // The slot's colour alone decides the pass; alpha in the mesh's vertex colours does not move
      // it to the blended one.
      if (color.a < 0.999f)
        blended.push_back(item);
      else
        draw(item);
    }
  }
  // Slots of one renderer share a distance, and the stable sort keeps them in slot order.
  if (!blended.empty()) {
    // See-through slots last, farthest first, over what is solid.
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces still test against solid depth but write none, so they cannot cut each
    // other out.
    gl_.DepthMask(GL_FALSE);
    for (const Item& item : blended) draw(item);
    gl_.DepthMask(GL_TRUE);
  }
  gl_.BindVertexArray(0);
}

// Collects world-space vertices on the CPU and draws them in one call. The geometry is built from
// this camera's axes, so it cannot be reused for another camera.
void SceneRenderer::DrawFacing(RenderWorld& world, Camera& camera, const Matrix4x4& viewProj) {
  const Transform* eye = camera.transform();
  FacingGeometry geometry(eye->position(), eye->forward(), eye->right(), eye->up(), camera.orthographic());
  std::vector<Vector3> points;
  for (Renderer* r : world.renderers()) {
    if (!r->isVisible() || !InMask(camera.cullingMask(), r->gameObject())) continue;
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
      const Vector3 scale = r->transform()->lossyScale();
      Color c = sprite->color();
      const Color tint = r->ResolvedColor(0, "_Color");
      // Without the property the resolved tint is ignored, so it cannot blank out the sprite's own
      // colour.
      if (r->sharedMaterial() && r->sharedMaterial()->HasProperty("_Color")) c = c * tint;
      // A mirrored scale of -2 gives a quad 2 wide, not a negative size.
      geometry.Quad(r->transform()->position(), std::fabs(scale.x), std::fabs(scale.y), c);
      ++stats_.facingQuads;
    } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
      // Copied, so that moving the points to world space leaves the line's own positions alone.
      points = line->positions();
      if (!line->useWorldSpace()) {
        const Matrix4x4 m = r->transform()->localToWorldMatrix();
        for (Vector3& p : points) p = m.MultiplyPoint3x4(p);
      }
      const float k = line->widthMultiplier();
      geometry.Strip(points, line->startWidth() * k, line->endWidth() * k, line->startColor(), line->endColor(), line->loop());
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
      // The trail's start is at the object: the newest point, recorded last.
      points.clear();
      for (int i = trail->positionCount() - 1; i >= 0; --i) points.push_back(trail->GetPosition(i));
      // Joins the ribbon to the object when it has moved since the last recorded point. Within
      // 1e-4 the point is left out, which avoids a segment of almost no length.
      if (points.empty() || (points.front() - r->transform()->position()).magnitude() > 1e-4f)
        points.insert(points.begin(), r->transform()->position());
      geometry.Strip(points, trail->startWidth(), trail->endWidth(), trail->startColor(), trail->endColor());
    }
  }
  // A particle is a speck, never a wall: at most this share of the view's height where it is.
  const float viewHeightPerDepth =
      camera.orthographic() ? 0.f : 2.f * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
  // orthographicSize is half the view's height, hence the doubling.
  const float orthographicHeight = 2.f * camera.orthographicSize();
  for (ParticleSystem* system : world.particleSystems()) {
    GameObject* go = system->gameObject();
    if (!go || !go->activeInHierarchy() || !InMask(camera.cullingMask(), go) || system->particleCount() == 0) continue;
    const Vector3 origin = system->transform()->position();
    const auto& main = system->main();
    // The share of life spent fading: at 0.25, alpha is full until 0.75 of the life, and at 0.9 it
    // is scaled by 0.1 / 0.25 = 0.4.
    const float fadeShare = std::clamp(main.fadeOutShare, 0.f, 1.f);
    int drawn = 0;
    for (const ParticleSystem::LiveBatch& batch : system->liveBatches()) {
      // A lifetime of zero or less counts as fully lived, which also avoids the division.
      const float lived = batch.lifetime > 0.f ? std::clamp(batch.age / batch.lifetime, 0.f, 1.f) : 1.f;
      Color c = main.startColor;
      // Fading over the end of the life, so particles do not blink out.
      if (fadeShare > 0.f) c.a *= std::clamp((1.f - lived) / fadeShare, 0.f, 1.f);
      if (c.a <= 0.f) continue;
      // Size runs linearly to its end share: a start size of 2 and a share of 0.5 give 1.5 halfway
      // through.
      const float size = main.startSize * (1.f + (main.endSizeShare - 1.f) * lived);
      // drawn runs across all batches of the system. A particle skipped at the near plane still
      // uses a place, since continue runs the increments.
      for (int k = 0; k < batch.count && drawn < kMaxParticlesDrawn; ++k, ++drawn) {
        // Computed afresh from age: speed 3 at age 2 puts it 6 units from the emitter's present
        // position, so live particles move along with the emitter.
        const Vector3 p = origin + ParticleDirection(batch.emittedAt, k) * (main.startSpeed * batch.age);
        const float depth = Vector3::Dot(p - eye->position(), eye->forward());
        // At or behind the eye the perspective cap below would be zero or negative, so such
        // particles must go first.
        if (!camera.orthographic() && depth <= camera.nearClipPlane()) continue;
        // With a 60 degree field of view the height is about 1.155 per unit of depth, so at depth
        // 10 the cap is 0.08 * 11.55, about 0.92. An orthographic size of 5 gives 0.8 at any
        // depth.
        const float cap = kMaxParticleShareOfView * (camera.orthographic() ? orthographicHeight : depth * viewHeightPerDepth);
        const float drawnSize = std::min(size, cap);
        geometry.Quad(p, drawnSize, drawnSize, c);
        ++stats_.facingQuads;
      }
    }
  }
  if (geometry.indices.empty()) return;
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawColored(geometry.vertices, geometry.indices, viewProj);
  gl_.DepthMask(GL_TRUE);
}

// Sets no depth or blend state; the caller must have done so. Both buffers are replaced whole, so
// nothing survives from the previous batch.
void SceneRenderer::DrawColored(const std::vector<ColorVertex>& vertices, const std::vector<uint32_t>& indices,
                                const Matrix4x4& viewProj) {
  colorProgram_.Use();
  gl_.UniformMatrix4fv(colorViewProj_, 1, GL_FALSE, Floats(viewProj));
  gl_.BindVertexArray(colorStream_.vao);
  gl_.BindBuffer(GL_ARRAY_BUFFER, colorStream_.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ColorVertex)), vertices.data(), GL_STREAM_DRAW);
  // Goes to the stream's own index buffer, because binding the vertex array above restored that
  // binding.
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
  gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  gl_.BindVertexArray(0);
}

void SceneRenderer::DrawUi(const std::vector<UiVertex>& vertices, const std::vector<uint32_t>& indices,
                           const Matrix4x4& projection, bool depthTest) {
  if (depthTest)
    gl_.Enable(GL_DEPTH_TEST);
  else
    gl_.Disable(GL_DEPTH_TEST);
  // With no depth writes, overlapping quads layer by index order, later over earlier. World UI can
  // still be hidden by solid meshes through the depth test.
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  uiProgram_.Use();
  gl_.UniformMatrix4fv(uiProjection_, 1, GL_FALSE, Floats(projection));
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, fontTexture_);
  // A sampler takes the texture unit's number, here 0 for GL_TEXTURE0, not the texture's name.
  gl_.Uniform1i(uiAtlas_, 0);
  gl_.BindVertexArray(uiStream_.vao);
  gl_.BindBuffer(GL_ARRAY_BUFFER, uiStream_.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
  gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  gl_.BindVertexArray(0);
  // Left off, the mask would also block later depth clears.
  gl_.DepthMask(GL_TRUE);
}

void SceneRenderer::UploadFont(const FontAtlas& font) {
  // The flag is needed besides the version, as an atlas whose version is 0 would otherwise look
  // already uploaded.
  if (fontUploaded_ && font.version == fontVersion_) return;
  gl_.BindTexture(GL_TEXTURE_2D, fontTexture_);
  // Rows are one byte per texel with no padding. Under the default alignment of 4, a 10-wide row
  // would be read as 12 bytes and the glyphs would shear.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool usable = font.width > 0 && font.height > 0 &&
                      font.alpha.size() >= static_cast<size_t>(font.width) * static_cast<size_t>(font.height);
  // Without an atlas every quad samples one texel of full coverage.
  static const uint8_t kSolid = 255;
  if (usable)
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width, font.height, 0, GL_RED, GL_UNSIGNED_BYTE, font.alpha.data());
  else
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &kSolid);
  // The default minifying filter expects mipmaps; as none are made, the texture would be
  // incomplete without this.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  fontVersion_ = font.version;
  fontUploaded_ = true;
}

// Returns the mesh's GPU copy, sending it again when the version or the mesh behind the address
// has changed. Null means there is nothing to draw.
const SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
  auto [it, fresh] = meshes_.try_emplace(mesh.get());
  GpuMesh& gpu = it->second;
  // A mesh made where a gone one lived shares its address: its weak pointer tells them apart.
  const bool same = !fresh && !gpu.mesh.expired() && gpu.mesh.lock() == mesh;
  // Meshes with no usable triangles stay cached too, so the warning below appears once per version
  // rather than once per frame.
  if (same && gpu.version == mesh->version()) return gpu.indexCount > 0 ? &gpu : nullptr;
  // Names and layout are made once per entry; a new version, or a new mesh at the same address,
  // refills the same buffers.
  if (fresh) {
    gl_.GenVertexArrays(1, &gpu.vao);
    gl_.GenBuffers(1, &gpu.vbo);
    gl_.GenBuffers(1, &gpu.ibo);
    gl_.BindVertexArray(gpu.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    // Position 3, normal 3 and colour 4 floats make 40 bytes per vertex, with offsets 0, 12 and
    // 24. The scratch_ fill below must keep this order.
    const GLsizei stride = 10 * sizeof(float);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  } else {
    gl_.BindVertexArray(gpu.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  }
  gpu.mesh = mesh;
  gpu.version = mesh->version();
  ++stats_.uploads;

  const MeshData& d = mesh->data();
  const size_t n = d.positions.size();
  scratch_.clear();
  scratch_.reserve(n * 10);
  // Normals or colours of the wrong length are ignored as a whole. Zero normals then make the
  // shader treat the mesh as fully lit, and white leaves the material colour unchanged.
  const bool normals = d.normals.size() == n, colors = d.colors.size() == n;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 p = d.positions[i];
    const Vector3 nrm = normals ? d.normals[i] : Vector3(0.f, 0.f, 0.f);
    const Color c = colors ? d.colors[i] : Color::white();
    scratch_.insert(scratch_.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, c.r, c.g, c.b, c.a});
  }
  // Indices that point past the vertices would read outside the buffer: such a mesh draws nothing.
  const bool valid = std::all_of(d.indices.begin(), d.indices.end(), [n](uint32_t i) { return i < n; });
  if (!valid) Log::Warning("SceneRenderer: mesh '" + mesh->name() + "' has indices past its vertices; not drawn");
  // Rounds down to whole triangles, so 8 indices become 6. An empty list passes the check above
  // and gives 0.
  const size_t count = valid ? d.indices.size() / 3 * 3 : 0;
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(), GL_STATIC_DRAW);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint32_t)), d.indices.data(), GL_STATIC_DRAW);
  gl_.BindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(count);
  return gpu.indexCount > 0 ? &gpu : nullptr;
}

// Frees buffers whose mesh has been destroyed; the weak pointers in the cache do not keep a mesh
// alive. Runs after the cameras because their items point at these entries.
void SceneRenderer::DropGoneMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.mesh.expired()) {
      gl_.DeleteVertexArrays(1, &it->second.vao);
      gl_.DeleteBuffers(1, &it->second.vbo);
      gl_.DeleteBuffers(1, &it->second.ibo);
      // erase returns the next entry, as the erased iterator can no longer be advanced.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
