#pragma once
// An editor-made description of one tween (a tween template component): what it animates, the
// kind of object it expects, its end value and timing settings. CreateTween builds the described
// tween on any other object of the right kind, scaled by a magnitude.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenRef.h"

namespace quiver {

enum class TweenAnimationType : int32_t {
  None = 0,
  Move,
  LocalMove,
  Rotate,
  LocalRotate,
  Scale,
  Color,
  Fade,
  Text,
  PunchPosition,
  PunchRotation,
  PunchScale,
  ShakePosition,
  ShakeRotation,
  ShakeScale,
  CameraAspect,
  CameraBackgroundColor,
  CameraFieldOfView,
  CameraOrthoSize,
  CameraPixelRect,
  CameraRect,
  UIWidthHeight,
};

// The kinds of object a tween can animate. Their names are what an effect module's slot label
// shows (see TweenTargetTypeName).
enum class TweenTargetType : int32_t {
  Unset = 0,
  Transform,
  Camera,
  Light,
  SpriteRenderer,
  Renderer,
  Image,  // any UI graphic
  Text,
  CanvasGroup,
  RectTransform,
};

std::string_view TweenTargetTypeName(TweenTargetType type);

class TweenAnimation : public engine::Behaviour {
 public:
  TweenAnimationType animationType = TweenAnimationType::None;
  TweenTargetType targetType = TweenTargetType::Unset;
  engine::Ref<engine::Component> target;  // the component's own object to animate

  // End values; which one is used depends on the animation type.
  float endValueFloat = 0.f;    // fades, light intensity, aspect, field of view, orthographic size
  engine::Vector3 endValueV3;   // moves, rotations (Euler degrees), scales, punch and shake strengths
  engine::Vector2 endValueV2;   // user-interface size
  engine::Color endValueColor = engine::Color::white();
  engine::Rect endValueRect;    // camera rect (normalised) or pixel rect
  std::string endValueString;   // text

  float duration = 1.f;  // seconds (units per second when speed-based)
  float delay = 0.f;
  engine::Ease easeType = engine::Ease::OutQuad;
  bool useEaseCurve = false;
  engine::AnimationCurve easeCurve;
  int loops = 1;
  engine::LoopType loopType = engine::LoopType::Restart;
  bool isRelative = false;
  bool isFrom = false;  // runs from the end value to the current one
  bool isSpeedBased = false;
  bool isIndependentUpdate = false;  // ignores the time scale
  std::string id;
  bool autoKill = true;
  bool autoPlay = true;
  engine::RotateMode rotateMode = engine::RotateMode::Fast;
  int vibrato = 10;           // punches and shakes
  float elasticity = 1.f;     // punches
  float randomness = 90.f;    // shakes
  bool fadeOut = true;        // shakes

  bool hasOnStart = false;
  bool hasOnUpdate = false;
  bool hasOnStepComplete = false;
  bool hasOnComplete = false;
  engine::Event<> onStart;
  engine::Event<> onUpdate;
  engine::Event<> onStepComplete;
  engine::Event<> onComplete;

  // The last tween this component built.
  engine::TweenRef tween;

  // Builds this component's tween on `newTarget` in place of `target`, with every numeric and
  // vector end value multiplied by `magnitude` (colours, texts and rectangles unscaled), for
  // `customDuration` seconds when it is 0 or more, else for `duration`. Without `newTarget` or
  // without an own target, or with a `newTarget` of the wrong kind, nothing is built: a log line
  // and the current tween (possibly none) is returned.
  engine::TweenRef CreateTween(engine::Component* newTarget, float magnitude, float customDuration);

  // The kind of object this component expects.
  TweenTargetType ExpectedTargetType() const;

 private:
  engine::TweenRef Build(engine::Component* newTarget, float magnitude, float dur);
};

}  // namespace quiver
