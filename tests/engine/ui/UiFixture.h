#pragma once
// A fresh engine with a 1000 x 2000 screen and one overlay canvas covering it.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_testing {

class UiFixture : public ::testing::Test {
 protected:
  int clicks = 0;  // written by button handlers; declared before the engine
  engine::Engine engine;
  engine::Canvas* canvas = nullptr;

  void SetUp() override {
    engine::Screen::SetResolution(1000, 2000);
    canvas = MakeCanvas("Canvas", 0);
  }

  engine::Canvas* MakeCanvas(const std::string& name, int order) {
    auto* rt = engine::RectTransform::Create(name);
    auto* c = rt->gameObject()->AddComponent<engine::Canvas>();
    c->SetSortingOrder(order);
    return c;
  }

  // A rectangle with an Image: lower-left corner at `min` (screen pixels under an overlay canvas root).
  engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 min,
                                  engine::Vector2 size) {
    auto* rt = engine::RectTransform::Create(name, parent);
    rt->SetAnchorMin({0.f, 0.f});
    rt->SetAnchorMax({0.f, 0.f});
    rt->SetPivot({0.f, 0.f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(min);
    rt->gameObject()->AddComponent<engine::Image>();
    return rt;
  }

  engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 min = {100.f, 100.f},
                             engine::Vector2 size = {200.f, 100.f}) {
    auto* button = MakeRect(name, parent, min, size)->gameObject()->AddComponent<engine::Button>();
    button->onClick.Add(button, [this] { ++clicks; });
    return button;
  }
};

}  // namespace ui_testing
