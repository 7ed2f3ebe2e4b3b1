#pragma once
// One module's configuration entry: what the module binds and which installers it adds while the
// application loads, before any scene exists. The SDK's modules are an explicit, ordered list of
// these (see Brisvane::ConfigureModules); nothing registers itself from a static initialiser.
namespace brisvane {

struct ModuleEntry {
  const char* name;
  void (*configure)();
};

}  // namespace brisvane
