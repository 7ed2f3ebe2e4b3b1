/*
 * Draws small scenes off-screen and compares pixels and frame statistics with what each scene
 * should show. A test builds its objects through the fixture, calls Draw, which renders the world
 * and reads the frame back, and then samples colours; a change to the scene shows only after
 * another Draw. The fixture's white ambient light makes surfaces appear in their plain colour, so
 * tests about lighting set their own ambient first. Many tests reuse one object through several
 * cases and must therefore reset whatever an earlier case changed.
 */
#include <gtest/gtest.h>

#include "GpuTestScene.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using gpu_test::Rgba;

namespace {

class SceneRendererTest : public gpu_test::GpuScene {};

TEST_F(SceneRendererTest, CamerasDrawInDepthOrderIntoTheirRects) {
  Camera* right = AddCamera(Color::blue(), 2.f);
  // Rects are shares of the screen: this one covers x from 24 to 47, and the other camera covers
  // everything.
  right->SetRect(Rect(0.5f, 0.f, 0.5f, 1.f));
  Camera* whole = AddCamera(Color::red(), 1.f);  // made later, drawn first: its depth is lower
  (void)whole;
  Draw();
  EXPECT_EQ(renderer->stats().cameras, 2);
  gpu_test::ExpectColor(At(4, 30), Color::red());
  // Both cameras cover this pixel. Blue wins because the camera with the higher depth clears its
  // rect after the other has drawn.
  gpu_test::ExpectColor(At(kWidth - 4, 30), Color::blue());

  // A camera that clears nothing leaves the one below showing; a disabled camera draws nothing.
  right->SetClearFlags(CameraClearFlags::Nothing);
  Draw();
  gpu_test::ExpectColor(At(kWidth - 4, 30), Color::red());
  right->SetEnabled(false);
  whole->SetEnabled(false);
  Draw();
  EXPECT_EQ(renderer->stats().cameras, 0);
  // With no camera left the frame must still be cleared, or the red of the last one would remain.
  gpu_test::ExpectColor(Center(), Color::black());
}

// Whatever the camera's pose, lens and rect, a world point is drawn where the camera's conversion
// puts it on the screen: the centre of a small drawn cube is within 2 px of its screen point.
TEST_F(SceneRendererTest, AWorldPointIsDrawnAtItsScreenPoint) {
  struct Case {
    const char* name;
    Vector3 position, euler;
    float fieldOfView;
    Rect rect;
    bool orthographic;
    float aspect;  // 0: from the rect
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, 60.f, Rect(0, 0, 1, 1), false, 0.f},
      {"looking down on a board", {0, 14, -9}, {55, 0, 0}, 60.f, Rect(0, 0, 1, 1), false, 0.f},
      {"turned and rolled", {3, 2, -4}, {20, -35, 10}, 45.f, Rect(0, 0, 1, 1), false, 0.f},
      {"a rect in the top half", {0, 0, 0}, {10, 0, 0}, 60.f, Rect(0, 0.5f, 1, 0.5f), false, 0.f},
      {"a set aspect", {0, 0, 0}, {0, 15, 0}, 70.f, Rect(0, 0, 1, 1), false, 1.3f},
      {"orthographic", {1, 1, 0}, {30, 0, 0}, 60.f, Rect(0, 0, 1, 1), true, 0.f},
  };
  // Points in the camera's own frame (x right, y up, z ahead), spread over the view.
  const Vector3 offsets[] = {{0.f, 0.f, 8.f}, {1.4f, 2.f, 8.f}, {-1.5f, -2.2f, 8.f}, {0.8f, -1.f, 5.f}};
  Camera* camera = AddCamera();
  camera->SetOrthographicSize(3.f);
  // Kept small so that the middle of its drawn pixels stays close to its projected centre,
  // although perspective enlarges the nearer parts.
  MeshRenderer* cube = AddCube(Vector3::zero(), Color::red(), 0.4f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* eye = camera->transform();
    eye->SetPosition(c.position);
    eye->SetEulerAngles(c.euler);
    camera->SetFieldOfView(c.fieldOfView);
    camera->SetRect(c.rect);
    camera->SetOrthographic(c.orthographic);
    // One camera serves all cases, so an aspect set by one has to be undone, or 1.3 would carry
    // over into the orthographic case.
    if (c.aspect > 0.f) camera->SetAspect(c.aspect);
    else camera->ResetAspect();
    for (const Vector3 offset : offsets) {
      // The offset is turned from the camera's frame into the world, so every pose gets the same
      // spread of points in view.
      const Vector3 world = c.position + eye->rotation() * offset;
      cube->transform()->SetPosition(world);
      Draw();
      double sx = 0.0, sy = 0.0;
      int count = 0;
      // Averages the positions of the red pixels. Pixel x spans x to x + 1, so its middle is at x
      // + 0.5, which makes the average comparable with a continuous screen point.
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          if (At(x, y).r > 128) sx += x + 0.5, sy += y + 0.5, ++count;
      const Vector3 screen = camera->WorldToScreenPoint(world);
      SCOPED_TRACE("screen point " + std::to_string(screen.x) + ", " + std::to_string(screen.y));
      // Stops before the divisions below when nothing was drawn.
      ASSERT_GT(count, 0) << "the cube is drawn";
      EXPECT_NEAR(sx / count, screen.x, 2.0);
      EXPECT_NEAR(sy / count, screen.y, 2.0);
    }
  }
}

TEST_F(SceneRendererTest, SkyClearIsAGradientOfTheAmbientColourLighterOverhead) {
  RenderSettings::SetAmbientLight(Color(0.2f, 0.3f, 0.6f));
  AddCamera()->SetClearFlags(CameraClearFlags::Skybox);
  Draw();
  const Rgba low = At(10, 1), high = At(10, kHeight - 2);
  // The margin applies to the sum of three channels, about 20 steps each, so rounding alone can't
  // pass for a gradient.
  EXPECT_GT(high.r + high.g + high.b, low.r + low.g + low.b + 60);
  EXPECT_GT(low.b, low.r);  // still the ambient's hue
}

TEST_F(SceneRendererTest, MeshColourFollowsTheMaterialPropertyBlocksAndEmission) {
  struct Case {
    const char* name;
    Color material;
    bool materialHasColour;
    // Empty means that the block sets no colour, and the next weaker source shows through: slot
    // block, then renderer block, then material.
    std::optional<Color> rendererBlock, slotBlock;
    Color emission;
    Color ambient;
    Color want;
  };
  const Color white = Color::white(), black = Color::black();
  const Case cases[] = {
      {"material", Color::red(), true, {}, {}, Color::clear(), white, Color::red()},
      {"renderer block", Color::red(), true, Color::green(), {}, Color::clear(), white, Color::green()},
      {"slot block over renderer block", Color::red(), true, Color::green(), Color::blue(), Color::clear(), white, Color::blue()},
      {"no colour property draws white", Color::red(), false, {}, {}, Color::clear(), white, white},
      {"emission glows without light", black, true, {}, {}, Color(0.f, 0.5f, 0.f), black, Color(0.f, 0.5f, 0.f)},
      {"ambient tints", white, true, {}, {}, Color::clear(), Color(0.5f, 0.25f, 0.f), Color(0.5f, 0.25f, 0.f)},
  };
  Camera* camera = AddCamera();
  (void)camera;
  MeshRenderer* r = AddCube(Vector3(0.f, 0.f, 4.f), white);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new material for each case, so no colour or emission is left over from the one before.
    auto material = Material::Create("Case");
    if (c.materialHasColour) material->SetMainColor(c.material);
    if (c.emission != Color::clear()) material->SetColor("_EmissionColor", c.emission);
    r->SetSharedMaterial(material);
    MaterialPropertyBlock whole, slot;
    if (c.rendererBlock) whole.SetColor("_Color", *c.rendererBlock);
    if (c.slotBlock) slot.SetColor("_Color", *c.slotBlock);
    // Both blocks are set even when empty, because the renderer is shared: the blue slot block of
    // the third case would otherwise still colour the fourth, which expects white.
    r->SetPropertyBlock(whole);
    r->SetPropertyBlock(slot, 0);
    RenderSettings::SetAmbientLight(c.ambient);
    Draw();
    gpu_test::ExpectColor(Center(), c.want);
    // Stays at one through all the cases, since this count covers the last frame only.
    EXPECT_EQ(renderer->stats().meshDraws, 1);
  }
}

TEST_F(SceneRendererTest, TheBrightestLightLightsTheFacesTurnedToIt) {
  RenderSettings::SetAmbientLight(Color::black());
  AddCamera();
  AddCube(Vector3(0.f, 0.f, 4.f), Color::white());
  auto* dim = GameObject::Create("Dim")->AddComponent<Light>();
  dim->SetIntensity(0.3f);  // shines along +z onto the face the camera sees
  Draw();
  const int dimLit = Center().r;
  // With black ambient and a white face turned straight to the light, the brightness is the
  // intensity itself: 0.3 of 255 is about 76.
  EXPECT_NEAR(dimLit, 0.3f * 255.f, 4);

  auto* bright = GameObject::Create("Bright")->AddComponent<Light>();
  // Half a turn about y makes it shine along -z, onto the far face. The near face points away from
  // it and gets nothing. If lights were added up, the dim one would still give about 76 there.
  bright->transform()->SetEulerAngles(Vector3(0.f, 180.f, 0.f));  // from behind the cube
  bright->SetIntensity(2.f);
  Draw();
  EXPECT_LT(Center().r, 8);  // only the brightest light counts: the seen face is in its shadow side
  bright->SetEnabled(false);
  Draw();
  // Disabling the brighter light must let the dim one take over again.
  EXPECT_NEAR(Center().r, dimLit, 2);
}

TEST_F(SceneRendererTest, FogHidesFarObjectsInEachMode) {
  struct Case {
    FogMode mode;
    float density, start, end;
  };
  const Color fog(0.25f, 0.5f, 0.75f);
  AddCamera();
  // With side 3 and its centre at 8, the cube's near face is 6.5 from the camera.
  AddCube(Vector3(0.f, 0.f, 8.f), Color::red(), 3.f);
  // Each setting hides that face completely: linear fog is full from distance 2 on, and a density
  // of 3 leaves e to the power -19.5 of the colour in exponential mode, and less still in the
  // squared one.
  for (const Case& c : {Case{FogMode::Linear, 0.f, 0.f, 2.f}, Case{FogMode::Exponential, 3.f, 0.f, 0.f},
                        Case{FogMode::ExponentialSquared, 3.f, 0.f, 0.f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(fog);
    RenderSettings::SetFogMode(c.mode);
    RenderSettings::SetFogDensity(c.density);
    RenderSettings::SetFogStartDistance(c.start);
    RenderSettings::SetFogEndDistance(c.end);
    Draw();
    gpu_test::ExpectColor(Center(), fog);
  }
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogEndDistance(1000.f);
  Draw();
  // The start is still 0 from the last case, so the fog's share is 6.5 / 1000, under one percent,
  // and red falls only from 255 to about 254.
  EXPECT_GT(Center().r, 240);  // far inside the fog's end: almost the object's own colour
  RenderSettings::SetFog(false);
  Draw();
  gpu_test::ExpectColor(Center(), Color::red());
}

TEST_F(SceneRendererTest, MeshesUploadOncePerVersionAndLeaveWithTheirMesh) {
  AddCamera();
  MeshRenderer* r = AddCube(Vector3(0.f, 0.f, 4.f), Color::green());
  AddCube(Vector3(2.f, 0.f, 6.f), Color::green());  // the same mesh: one upload
  Draw();
  Draw();
  // Uploads are counted over the renderer's whole life, while mesh draws cover the last frame: two
  // frames with two cubes give 1 and 2.
  EXPECT_EQ(renderer->stats().uploads, 1);
  EXPECT_EQ(renderer->stats().meshDraws, 2);

  cube->SetData(gpu_test::CubeData());  // a new version
  Draw();
  EXPECT_EQ(renderer->stats().uploads, 2);
  // The new version replaces the old one in the cache instead of joining it.
  EXPECT_EQ(renderer->stats().cachedMeshes, 1);

  // Indices past the vertices never reach the GPU: the mesh draws nothing.
  auto broken = Mesh::Create("Broken");
  MeshData data = gpu_test::CubeData();
  // The cube has 24 vertices, so valid indices run from 0 to 23. One bad index is enough to keep
  // the whole mesh from being drawn.
  data.indices.back() = 999;
  broken->SetData(std::move(data));
  r->GetComponent<MeshFilter>()->SetSharedMesh(broken);
  Draw();
  // The one draw left is the second cube, which still uses the intact mesh. The broken mesh gets a
  // cache entry even though it isn't drawn.
  EXPECT_EQ(renderer->stats().meshDraws, 1);
  EXPECT_EQ(renderer->stats().cachedMeshes, 2);

  // Once no one holds a mesh, the next frame drops it.
  r->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
  broken.reset();
  Draw();
  EXPECT_EQ(renderer->stats().cachedMeshes, 1);
}

TEST_F(SceneRendererTest, SkinnedMeshesDrawTheirOwnMeshUnderTheirTransform) {
  AddCamera();
  auto* go = GameObject::Create("Puppet");
  go->transform()->SetPosition(Vector3(0.f, 0.f, 4.f));
  auto* skinned = go->AddComponent<SkinnedMeshRenderer>();
  auto material = Material::Create("Skin");
  material->SetMainColor(Color::green());
  skinned->SetSharedMaterial(material);
  Draw();
  gpu_test::ExpectColor(Center(), Color::black());  // no mesh yet
  auto mesh = Mesh::Create("Body");
  mesh->SetData(gpu_test::CubeData());
  skinned->SetSharedMesh(mesh);
  Draw();
  gpu_test::ExpectColor(Center(), Color::green());
  // 30 to the side at a depth of 4 is far outside the view, so the black centre shows that the
  // object's transform moves the mesh.
  go->transform()->SetPosition(Vector3(30.f, 0.f, 4.f));
  Draw();
  gpu_test::ExpectColor(Center(), Color::black());
}

TEST_F(SceneRendererTest, CullingMaskAndInactiveObjectsHideMeshes) {
  Camera* camera = AddCamera();
  MeshRenderer* r = AddCube(Vector3(0.f, 0.f, 4.f), Color::red());
  r->gameObject()->SetLayer(5);
  // Layer 5 is bit 5 of the mask, the value 32. This mask has every bit but that one, and -1
  // further down has them all.
  camera->SetCullingMask(~(1 << 5));
  Draw();
  gpu_test::ExpectColor(Center(), Color::black());
  camera->SetCullingMask(-1);
  Draw();
  gpu_test::ExpectColor(Center(), Color::red());
  r->gameObject()->SetActive(false);
  Draw();
  gpu_test::ExpectColor(Center(), Color::black());
}

TEST_F(SceneRendererTest, SpritesLinesTrailsAndParticlesFaceTheCamera) {
  AddCamera();
  auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  sprite->SetSharedMaterial(Material::Create("Sprite"));
  sprite->SetColor(Color::green());
  sprite->transform()->SetPosition(Vector3(0.f, 0.f, 3.f));
  sprite->transform()->SetEulerAngles(Vector3(0.f, 90.f, 0.f));  // turned edge-on, still drawn facing us
  Draw();
  gpu_test::ExpectColor(Center(), Color::green());
  // Each kind is switched off before the next is drawn, so only the one being tested can colour
  // the centre.
  sprite->SetEnabled(false);

  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetSharedMaterial(Material::Create("Line"));
  line->SetPositions({Vector3(-5.f, 0.f, 5.f), Vector3(5.f, 0.f, 5.f)});
  line->SetStartWidth(0.5f);
  line->SetEndWidth(0.5f);
  line->SetStartColor(Color::red());
  line->SetEndColor(Color::red());
  Draw();
  gpu_test::ExpectColor(Center(), Color::red());
  gpu_test::ExpectColor(At(kWidth / 2, kHeight - 3), Color::black());  // a thin band, not a screen
  line->SetEnabled(false);

  auto* particles = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  particles->transform()->SetPosition(Vector3(0.f, 0.f, 6.f));
  particles->main().startColor = Color::blue();
  // Without speed or a steady rate, just the three particles emitted by hand exist, and they stay
  // at the emitter, which makes both the count and the centre pixel predictable.
  particles->main().startSpeed = 0.f;
  particles->main().startSize = 2.f;
  particles->emission().rateOverTime = 0.f;
  particles->Emit(3);
  Draw();
  EXPECT_EQ(renderer->stats().facingQuads, 3);
  gpu_test::ExpectColor(Center(), Color::blue());
  particles->Clear();
  Draw();
  EXPECT_EQ(renderer->stats().facingQuads, 0);
  gpu_test::ExpectColor(Center(), Color::black());
}

// A particle fades out over the last share of its life and shrinks to its end size; however big it
// is made, it never covers more than a speck of the view.
TEST_F(SceneRendererTest, ParticlesFadeShrinkAndStaySpecks) {
  AddCamera();
  auto* particles = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
  // A reference into the component: the values assigned to it below change the particle system
  // directly.
  ParticleSystem::MainModule& main = particles->main();
  main.startColor = Color::white();
  main.startSpeed = 0.f;
  main.startLifetime = 1.f;
  particles->emission().rateOverTime = 0.f;
  particles->transform()->SetPosition(Vector3(0.f, 0.f, 6.f));
  // Counts lit pixels in the last frame drawn, so Draw has to come first. The threshold leaves out
  // nearly black ones.
  auto coverage = [this] {
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) lit += At(x, y).r > 20;
    return lit;
  };
  struct Case {
    const char* name;
    float fadeOutShare, endSizeShare, age;
    int wantBrightness;  // at the centre, 0..255
  };
  // Brightness is the life left divided by the fade share, at most 1. At age 0.75 with share 0.5
  // that is 0.25 / 0.5 = 0.5, or 128; at age 0.4 it is 0.6 / 0.5, capped at full. A share of 0
  // means no fade and must not end in a division by zero.
  const Case cases[] = {
      {"fresh", 0.5f, 1.f, 0.f, 255},
      {"before its fade", 0.5f, 1.f, 0.4f, 255},
      {"half way through its fade", 0.5f, 1.f, 0.75f, 128},
      {"fading over its whole life", 1.f, 1.f, 0.5f, 128},
      {"no fade", 0.f, 1.f, 0.9f, 255},
  };
  main.startSize = 0.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main.fadeOutShare = c.fadeOutShare;
    main.endSizeShare = c.endSizeShare;
    // Removes the last case's particle, which would otherwise add its own light to the centre.
    particles->Clear();
    particles->Emit(1);
    // The lifetime is 1, so the age is also the share of life already spent.
    if (c.age > 0.f) particles->Simulate(c.age);
    Draw();
    EXPECT_NEAR(Center().r, c.wantBrightness, 6);
  }

  // Shrinking to a quarter: at half its life it is drawn at five eighths of its size (a few pixels
  // here, so roughly).
  main.fadeOutShare = 0.f;
  main.endSizeShare = 1.f;
  particles->Clear();
  particles->Emit(1);
  Draw();
  const int full = coverage();
  // The particle emitted above lives on, so the new end size must act on particles already in
  // flight.
  main.endSizeShare = 0.25f;
  particles->Simulate(0.5f);
  Draw();
  const int shrunk = coverage();
  EXPECT_GT(shrunk, 0);
  // The size is 1 - 0.75 * 0.5 = 0.625 of the full one, and the area its square, about 0.39. The
  // bound of 0.6 leaves room for rounding to whole pixels.
  EXPECT_LT(shrunk, full * 0.6);

  // A particle as big as a room, right in front of the lens, is still a speck.
  main.startSize = 20.f;
  main.endSizeShare = 1.f;
  particles->transform()->SetPosition(Vector3(0.f, 0.f, 1.f));
  particles->Clear();
  particles->Emit(1);
  Draw();
  EXPECT_GT(coverage(), 0);
  // 3072 pixels / 50 is 61, so the particle may cover no more than about two percent of the view.
  EXPECT_LT(coverage(), kWidth * kHeight / 50);
}

TEST_F(SceneRendererTest, ScreenSpaceUiDrawsInPixelsOnTopSamplingTheAtlasAlpha) {
  AddCamera();
  // Its near face is 2 - 1.5 = 0.5 in front of the camera, so red fills the view behind the UI.
  AddCube(Vector3(0.f, 0.f, 2.f), Color::red(), 3.f);
  // Texel 0 full coverage, texel 1 none.
  font.width = 2;
  font.height = 1;
  font.alpha = {255, 0};
  font.version = 1;
  // The middle of the first of two texels is at u = 0.25 and that of the second at 0.75; sampling
  // at the middles keeps filtering from mixing them.
  font.solidUv = Vector2(0.25f, 0.5f);
  UiDrawList ui;
  auto quad = [&ui](float x0, float y0, float x1, float y1, Vector2 uv, Color c) {
    // Taken before the vertices are added, so the indices refer to this quad's own four.
    const auto base = static_cast<uint32_t>(ui.screenVertices.size());
    ui.screenVertices.push_back({Vector3(x0, y0, 0.f), uv, c});
    ui.screenVertices.push_back({Vector3(x1, y0, 0.f), uv, c});
    ui.screenVertices.push_back({Vector3(x1, y1, 0.f), uv, c});
    ui.screenVertices.push_back({Vector3(x0, y1, 0.f), uv, c});
    ui.screenIndices.insert(ui.screenIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  quad(0.f, 0.f, 24.f, 32.f, font.solidUv, Color::green());               // bottom left quarter
  quad(24.f, 32.f, 48.f, 64.f, Vector2(0.75f, 0.5f), Color::blue());      // samples no coverage
  quad(24.f, 0.f, 48.f, 32.f, font.solidUv, Color(1.f, 1.f, 1.f, 0.5f));  // half see-through
  Draw(&ui);
  gpu_test::ExpectColor(At(10, 10), Color::green());
  // The blue quad lies here, but its texel has no coverage, so the cube shows through unchanged.
  gpu_test::ExpectColor(At(36, 48), Color::red());
  // Half white over red: red stays at 1, green and blue rise from 0 to 0.5.
  gpu_test::ExpectColor(At(36, 10), Color(1.f, 0.5f, 0.5f), 6);
  // No quad covers the top left quarter.
  gpu_test::ExpectColor(At(10, 48), Color::red());
}

TEST_F(SceneRendererTest, WorldSpaceUiGoesWithTheMainCameraAndIsHiddenBehindCloserMeshes) {
  AddCamera();
  UiDrawList ui;
  const Vector2 uv(0.5f, 0.5f);
  // A wide panel at z = 6.
  ui.worldVertices = {{Vector3(-3.f, -3.f, 6.f), uv, Color::green()},
                      {Vector3(3.f, -3.f, 6.f), uv, Color::green()},
                      {Vector3(3.f, 3.f, 6.f), uv, Color::green()},
                      {Vector3(-3.f, 3.f, 6.f), uv, Color::green()}};
  ui.worldIndices = {0, 1, 2, 0, 2, 3};
  Draw(&ui);
  gpu_test::ExpectColor(Center(), Color::green());
  AddCube(Vector3(0.f, 0.f, 3.f), Color::red());
  Draw(&ui);
  gpu_test::ExpectColor(Center(), Color::red());
  // The cube hides the panel only where it stands in front of it; near the left edge the panel is
  // still visible.
  gpu_test::ExpectColor(At(2, kHeight / 2), Color::green());
}

}  // namespace
