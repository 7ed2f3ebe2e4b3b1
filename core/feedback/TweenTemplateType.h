/*
 * Lists the keys that select a tween template, with each number written out explicitly.
 */
#pragma once
#include <cstdint>

namespace quiver {

enum class TweenTemplateType : int32_t {
  BumpBig = 0,
  BumpLittle = 1,
  BumpIdle = 2,
  TiltPong = 3,
  UpPop = 4,
  ColorWhite = 5,
  ColorBlue = 6,
  ColorOrange = 7,
  DropScale = 8,
  DropTilt = 9,
  DropFade = 10,
  SpriteFade = 11,
  Pop = 12,
};

}  // namespace quiver
