/*
 * Expands the function list into one lookup, cast and null check per entry, in list order. The
 * first missing name ends the load, leaving later entries unassigned.
 */
#include "engine/gpu/GlApi.h"

namespace engine {

bool GlApi::Load(Lookup lookup, std::string& error) {
#define QUIVER_GL_LOAD(type, name)                                       \
  name = reinterpret_cast<type>(lookup("gl" #name));                     \
  if (!name) {                                                           \
    error = "the OpenGL function gl" #name " is missing";                \
    return false;                                                        \
  }
  QUIVER_GL_FUNCTIONS(QUIVER_GL_LOAD)
#undef QUIVER_GL_LOAD
  return true;
}

}  // namespace engine
