#pragma once
// The advertising module's configuration entry: adds the mediation manager's installer and the
// advertising module's installer. It sits here, above both the advertising manager and the
// mediation layer it installs.
namespace brisvane {

class AdvertisingConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane
