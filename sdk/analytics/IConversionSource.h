#pragma once
// An attribution source (the AppsFlyer module registers one): raises its conversion data as a
// dictionary from text to values.
#include <string>

#include "engine/scene/Event.h"
#include "sdk/core/Variant.h"

namespace brisvane {

class IConversionSource {
 public:
  virtual ~IConversionSource() = default;
  engine::Event<IConversionSource*, const VariantMap&> OnConversionDataReceived;
  virtual std::string ServiceName() const = 0;
};

}  // namespace brisvane
