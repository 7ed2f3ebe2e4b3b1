#pragma once
// One linked shader program of a vertex and a fragment stage.
#include <string>

#include "engine/gpu/GlApi.h"

namespace engine {

class GlProgram {
 public:
  explicit GlProgram(const GlApi& gl) : gl_(gl) {}
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False, with the compiler's or linker's log in `error`, when the stages do not build.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return gl_.GetUniformLocation(id_, name); }
  void Use() const { gl_.UseProgram(id_); }

 private:
  GLuint Compile(GLenum stage, const char* source, std::string& error);

  const GlApi& gl_;
  GLuint id_ = 0;
};

}  // namespace engine
