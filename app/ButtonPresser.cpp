/*
 * Turns button presses into scripted finger events and keeps a clock on the press the caller is
 * waiting for. A tap by name looks the control up and hands it to the tap by control, which
 * schedules the release that Busy waits for. TapNeeded is meant to be called again and again: each
 * call tries the names, and a wait that lasts too long is explained through WhyNot.
 */
#include "app/ButtonPresser.h"

#include <cstdio>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIInput.h"

using namespace engine;

namespace quiver {
namespace {

// Frames a tap's finger stays down: a person's tap is short but not instant.
constexpr int kTapFrames = 2;

}  // namespace

// The release frame still counts as busy: a tap in frame 100 releases in 102, so the next can
// start in 103.
bool ButtonPresser::Busy() const { return releaseFrame_ >= Time::frameCount(); }

bool ButtonPresser::Tap(const ShownControl& control) {
  if (!control.reachable || Busy()) return false;
  InputScript::PressFinger(control.centre);
  releaseFrame_ = Time::frameCount() + kTapFrames;
  InputScript::At(releaseFrame_, InputEvent::FingerUp());
  return true;
}

bool ButtonPresser::Tap(std::string_view name) {
  const std::optional<ShownControl> control = UIControls::FindShown(name);
  return control && Tap(*control);
}

bool ButtonPresser::TapNeeded(std::string_view screen, std::initializer_list<std::string_view> names) {
  if (Busy()) return false;
  for (std::string_view name : names)
    if (Tap(name)) {
      need_.reset();
      return true;
    }
  // An empty list has no first name, and the dereference below needs one.
  if (names.size() == 0) return false;
  // The button named is the one shown, out of reach, if any is; else the first.
  std::string button(*names.begin());
  for (std::string_view name : names)
    if (UIControls::FindShown(name)) {
      button = name;
      break;
    }
  const double now = Time::timeAsDouble();
  // Only a change of screen or button restarts the clock; the same pair keeps `since` and `told`,
  // so each need is reported at most once.
  if (!need_ || need_->screen != screen || need_->button != button) need_ = Need{std::string(screen), button, now, false};
  if (!need_->told && now - need_->since >= patience) {
    need_->told = true;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f s of game time", patience);
    if (onUnreachable)
      onUnreachable("the autoplay could not press " + button + " on the " + need_->screen + " for " + text + ": it is " +
                    WhyNot(button));
  }
  return false;
}

std::string ButtonPresser::WhyNot(std::string_view name) {
  const std::optional<ShownControl> control = UIControls::FindShown(name);
  if (!control) return "not shown";
  if (control->reachable) return "";
  const Vector2 c = control->centre;
  if (c.x < 0.f || c.y < 0.f || c.x > static_cast<float>(Screen::width()) || c.y > static_cast<float>(Screen::height()))
    return "off screen";
  // The topmost graphic at the button's centre is what a finger would touch instead.
  const std::vector<RaycastResult> hits = UIInput::RaycastAll(control->centre);
  const GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
  return "covered" + (top ? " by " + top->name() : std::string());
}

}  // namespace quiver
