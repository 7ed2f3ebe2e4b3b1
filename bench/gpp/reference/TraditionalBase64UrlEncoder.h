#pragma once
#include "bench/gpp/reference/AbstractBase64UrlEncoder.h"

namespace brisvane::gpp_reference {

// The base64url decoder in use; stateless, one shared instance.
class TraditionalBase64UrlEncoder final : public AbstractBase64UrlEncoder {
 public:
  static const TraditionalBase64UrlEncoder& GetInstance() {
    static const TraditionalBase64UrlEncoder instance;
    return instance;
  }
};

}  // namespace brisvane::gpp_reference
