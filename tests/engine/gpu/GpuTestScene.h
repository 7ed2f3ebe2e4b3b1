#pragma once
// A small scene drawn off-screen: one engine, a 48 x 64 headless context, a renderer, and helpers
// to place a camera, cubes and read back pixels in screen coordinates (origin bottom left).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gpu/GpuContext.h"
#include "engine/gpu/SceneRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace gpu_test {

struct Rgba {
  int r, g, b, a;
};

// A cube of side 1 centred on its origin, white, with outward normals.
inline engine::MeshData CubeData() {
  using engine::Vector3;
  engine::MeshData d;
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float s : {-1.f, 1.f}) {
      const Vector3 n = axes[a] * s, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      const auto base = static_cast<uint32_t>(d.positions.size());
      for (auto [i, j] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
        d.positions.push_back(n * 0.5f + u * (0.5f * i) + v * (0.5f * j));
        d.normals.push_back(n);
      }
      d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  return d;
}

class GpuScene : public ::testing::Test {
 protected:
  static constexpr int kWidth = 48, kHeight = 64;

  void SetUp() override {
    engine::Screen::SetResolution(kWidth, kHeight);
    std::string error;
    context = engine::GpuContext::OpenHeadless(kWidth, kHeight, error);
    ASSERT_TRUE(context) << error;
    renderer = std::make_shared<engine::SceneRenderer>(context);
    ASSERT_TRUE(renderer->ok()) << renderer->error();
    // Plain colours: full white ambient, no light, so a lit surface shows its colour as it is.
    engine::RenderSettings::SetAmbientLight(engine::Color::white());
  }

  // A camera at the origin looking along +z, clearing to black.
  engine::Camera* AddCamera(engine::Color background = engine::Color::black(), float depth = 0.f) {
    auto* go = engine::GameObject::Create("Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    camera->SetDepth(depth);
    return camera;
  }

  engine::MeshRenderer* AddCube(engine::Vector3 at, engine::Color color, float size = 1.f) {
    auto* go = engine::GameObject::Create("Cube");
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(engine::Vector3(size, size, size));
    if (!cube) {
      cube = engine::Mesh::Create("Cube");
      cube->SetData(CubeData());
    }
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(cube);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create("Plain");
    material->SetMainColor(color);
    r->SetSharedMaterial(material);
    return r;
  }

  void Draw(const engine::UiDrawList* ui = nullptr) {
    engine::RenderWorld& world = engine::RenderWorld::Current();
    renderer->Draw(world, ui, font);
    pixels = context->ReadPixels();
  }
  Rgba At(int x, int y) const {
    const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  Rgba Center() const { return At(kWidth / 2, kHeight / 2); }

  engine::Engine engine;
  std::shared_ptr<engine::GpuContext> context;
  std::shared_ptr<engine::SceneRenderer> renderer;
  std::shared_ptr<engine::Mesh> cube;
  engine::FontAtlas font;
  std::vector<uint8_t> pixels;
};

// Channels within a few steps of the expected 0..1 colour.
inline void ExpectColor(Rgba got, engine::Color want, int tolerance = 4) {
  EXPECT_NEAR(got.r, want.r * 255.f, tolerance);
  EXPECT_NEAR(got.g, want.g * 255.f, tolerance);
  EXPECT_NEAR(got.b, want.b * 255.f, tolerance);
}

}  // namespace gpu_test
