/*
 * Supplies the printable names of the language values and a fixed device language.
 */
#include "sdk/core/SystemLanguage.h"

namespace brisvane {

// Returns string literals, so the caller never frees them. The switch has no default, which lets
// compilers warn when a new enumerator lacks a case; a number outside the enum, such as 99, falls
// through to "Unknown".
const char* ToString(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Unknown: return "Unknown";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::German: return "German";
    case SystemLanguage::French: return "French";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Turkish: return "Turkish";
    case SystemLanguage::Thai: return "Thai";
    case SystemLanguage::Vietnamese: return "Vietnamese";
    case SystemLanguage::Indonesian: return "Indonesian";
    case SystemLanguage::Hindi: return "Hindi";
  }
  return "Unknown";
}

SystemLanguage DeviceSystemLanguage() { return SystemLanguage::English; }

}  // namespace brisvane
