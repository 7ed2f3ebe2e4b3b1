/*
 * Reads insets and density from the current native helper on every call, without caching.
 */
#include "sdk/core/ScreenUtility.h"

#include "clients/apputility/ScreenUtility.h"

namespace brisvane {
namespace {
// Insets is filled by position, so the order top, right, bottom, left has to match its fields.
Insets Copy(const clients::NativeInsets& n) { return Insets{n.top, n.right, n.bottom, n.left}; }
}  // namespace

Insets ScreenUtility::GetScreenInsets() { return Copy(clients::ScreenUtility::Current().GetSafeAreaInsets()); }

Insets ScreenUtility::GetSystemBarsInsets() { return Copy(clients::ScreenUtility::Current().GetSystemBarsInsets()); }

float ScreenUtility::GetScreenScale() { return clients::ScreenUtility::Current().GetDensity(); }

}  // namespace brisvane
