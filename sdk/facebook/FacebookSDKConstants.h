#pragma once
#include <string>
#include <vector>

namespace brisvane {

struct FacebookSDKConstants {
  // Limited data use, with the client's own country and state detection (0, 0).
  static const std::vector<std::string>& DataProcessingStrings() {
    static const std::vector<std::string> options = {"LDU"};
    return options;
  }
  static constexpr int DataProcessingCountry = 0;
  static constexpr int DataProcessingState = 0;
  static constexpr const char* FacebookIDInfo = "Facebook App ID";
  static constexpr const char* FacebookClientToken = "Facebook Client Token";
};

}  // namespace brisvane
