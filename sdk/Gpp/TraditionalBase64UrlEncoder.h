#pragma once
#include "sdk/Gpp/AbstractBase64UrlEncoder.h"

namespace brisvane::gpp {

// The base64url decoder in use; stateless, one shared instance.
class TraditionalBase64UrlEncoder final : public AbstractBase64UrlEncoder {
 public:
  static const TraditionalBase64UrlEncoder& GetInstance() {
    static const TraditionalBase64UrlEncoder instance;
    return instance;
  }
};

}  // namespace brisvane::gpp
