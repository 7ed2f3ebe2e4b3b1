/*
 * Build compiles the two stages in turn, links them into one program and keeps its id, which the
 * destructor deletes. A step that fails copies the driver's log into the error string, and a stage
 * compiled before the failure is released. All of this, the destructor included, needs the GL
 * context to be current.
 */
#include "engine/gpu/GlProgram.h"

#include <vector>

namespace engine {

GlProgram::~GlProgram() {
  if (id_) gl_.DeleteProgram(id_);
}

GLuint GlProgram::Compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = gl_.CreateShader(stage);
  gl_.ShaderSource(shader, 1, &source, nullptr);
  gl_.CompileShader(shader);
  GLint ok = 0;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero. With no log it is 0, and the one zeroed
    // byte kept here still reads as an empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl_.DeleteShader(shader);
    return 0;
  }
  return shader;
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    gl_.DeleteShader(vs);
    return false;
  }
  id_ = gl_.CreateProgram();
  gl_.AttachShader(id_, vs);
  gl_.AttachShader(id_, fs);
  gl_.LinkProgram(id_);
  // Deleting an attached shader only marks it; GL frees it once the program goes.
  gl_.DeleteShader(vs);
  gl_.DeleteShader(fs);
  GLint ok = 0;
  gl_.GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    gl_.GetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    gl_.GetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("shader link: ") + log.data();
    return false;
  }
  return true;
}

}  // namespace engine
