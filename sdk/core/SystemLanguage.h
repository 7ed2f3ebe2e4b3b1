#pragma once
// The device's languages as the platform names them. Unknown is never stored as a translation.
#include <string>

namespace brisvane {

enum class SystemLanguage {
  Unknown = 0,
  English,
  Russian,
  German,
  French,
  Spanish,
  Italian,
  Portuguese,
  Japanese,
  Korean,
  ChineseSimplified,
  ChineseTraditional,
  Turkish,
  Thai,
  Vietnamese,
  Indonesian,
  Hindi,
};

const char* ToString(SystemLanguage language);
// The device's language; this platform reports none, so English.
SystemLanguage DeviceSystemLanguage();

}  // namespace brisvane
