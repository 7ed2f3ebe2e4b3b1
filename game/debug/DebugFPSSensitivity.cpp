/*
 * Ties a slider to PlayerShooter's crosshairMoveSpeed: Awake copies the speed into the slider, and
 * each later change is shown as text and written back to the shooter.
 */
#include "game/debug/DebugFPSSensitivity.h"

#include <cstdio>

#include "game/runner/PlayerShooter.h"

namespace quiver {

void DebugFPSSensitivity::Awake() {
  PlayerShooter* shooter = PlayerShooter::I();
  if (engine::Slider* s = slider.get()) {
    // Set before the listener is added, so this first value does not come back through OnChange.
    if (shooter) s->SetValue(shooter->crosshairMoveSpeed);
    ShowValue(s->value());
    engine::Ref<DebugFPSSensitivity> self(this);
    s->onValueChanged.Add(this, [self](float value) {
      if (self) self->OnChange(value);
    });
  }
}

void DebugFPSSensitivity::ShowValue(float value) {
  // Fixed point with two decimals, whatever the machine's locale.
  char buffer[32];
  // Rounds half away from zero: 1.239 becomes 124 and prints "1.24". The sign is printed
  // separately because -5 / 100 is 0, which would turn -0.05 into "0.05".
  const long long hundredths = static_cast<long long>(value * 100.f + (value < 0.f ? -0.5f : 0.5f));
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", hundredths < 0 ? "-" : "", (hundredths < 0 ? -hundredths : hundredths) / 100,
                (hundredths < 0 ? -hundredths : hundredths) % 100);
  if (engine::Text* text = currentText.get()) text->SetText(buffer);
}

void DebugFPSSensitivity::OnChange(float value) {
  ShowValue(value);
  if (PlayerShooter* shooter = PlayerShooter::I()) shooter->crosshairMoveSpeed = value;
}

}  // namespace quiver
