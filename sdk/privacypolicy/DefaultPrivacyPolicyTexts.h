#pragma once
// The window's texts when none are bound in the locator.
#include "sdk/core/PrivacyPolicyTexts.h"

namespace brisvane {

PrivacyPolicyTexts DefaultPrivacyPolicyTexts();

}  // namespace brisvane
