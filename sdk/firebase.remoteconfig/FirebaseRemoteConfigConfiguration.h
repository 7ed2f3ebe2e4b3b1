#pragma once
namespace brisvane {

// The module's configuration entry: when the SDK settings prefer Firebase, binds the update
// listener and the backend and adds the A/B test installer; otherwise nothing.
class FirebaseRemoteConfigConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane
