#pragma once
// A converter whose target is a rewarded flow of its own (ISpecificSkipItConvertable) instead of
// a rewarded button.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/ads/GenericSkipItConverter.h"
#include "game/ads/ISpecificSkipItConvertable.h"

namespace quiver {

class SpecificSkipItConverter : public GenericSkipItConverter {
 public:
  engine::Ref<engine::GameObject> skipItConvertableObject;

  // The target on skipItConvertableObject; looked up at every use, so a destroyed one reads as none.
  ISpecificSkipItConvertable* specificSkipItConvertable() const;

  void ConvertSkipIt() override;
  void ConvertAdVersion() override;
  void CallSuccessAction() override;

 protected:
  void SpendFailed() override;
};

}  // namespace quiver
