/*
 * A single macro list of pointer types and names is expanded twice: here into the members of a
 * struct, and in Load into the code that fills them, so the two cannot drift apart. Members start
 * null, so Load has to succeed before anything calls through them, and the calls themselves need a
 * current context. GpuContext holds the table by value and lends it out as a const reference.
 * GlProgram keeps that reference and uses it even in its destructor, so a program must be
 * destroyed before the context that lent it the table.
 */
#pragma once
// The few OpenGL 3.3 core entry points the renderer uses, loaded at run time through the context's
// own lookup (SDL or OSMesa), so nothing links against a GL library directly.
#include <GL/glcorearb.h>

#include <string>

namespace engine {

// OpenGL 1.1 entry points: glcorearb.h leaves their pointer types out when gl.h came first (as
// Mesa's off-screen header includes it).
using GlGenTexturesProc = void(APIENTRYP)(GLsizei n, GLuint* textures);
using GlDeleteTexturesProc = void(APIENTRYP)(GLsizei n, const GLuint* textures);
using GlBindTextureProc = void(APIENTRYP)(GLenum target, GLuint texture);
using GlDrawElementsProc = void(APIENTRYP)(GLenum mode, GLsizei count, GLenum type, const void* indices);

// Each row is a pointer type and a function name without its gl prefix, which Load puts back: the
// row for Viewport becomes a member called Viewport, looked up as "glViewport". To add a function,
// add a row; nothing else needs editing. The type must match the real signature, because Load
// casts the looked-up address and the compiler cannot check it. Every row is mandatory, since one
// absent function fails the whole load, so an optional extension does not fit here. Every row but
// the last needs its trailing backslash, and a line comment between rows would swallow the rest of
// the list.
#define QUIVER_GL_FUNCTIONS(X)                                                    \
  X(PFNGLGETSTRINGPROC, GetString)                                                \
  X(PFNGLGETERRORPROC, GetError)                                                  \
  X(PFNGLVIEWPORTPROC, Viewport)                                                  \
  X(PFNGLSCISSORPROC, Scissor)                                                    \
  X(PFNGLENABLEPROC, Enable)                                                      \
  X(PFNGLDISABLEPROC, Disable)                                                    \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                              \
  X(PFNGLCLEARDEPTHPROC, ClearDepth)                                              \
  X(PFNGLCLEARPROC, Clear)                                                        \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                                \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                                                \
  X(PFNGLCULLFACEPROC, CullFace)                                                  \
  X(PFNGLFINISHPROC, Finish)                                                      \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                            \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                              \
  X(GlGenTexturesProc, GenTextures)                                            \
  X(GlDeleteTexturesProc, DeleteTextures)                                      \
  X(GlBindTextureProc, BindTexture)                                            \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                              \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                        \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                        \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                              \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                        \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                              \
  X(PFNGLBUFFERDATAPROC, BufferData)                                              \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                    \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                              \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                    \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                    \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                            \
  X(GlDrawElementsProc, DrawElements)                                          \
  X(PFNGLCREATESHADERPROC, CreateShader)                                          \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                          \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                        \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                            \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                  \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                          \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                        \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                          \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                              \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                            \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                          \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                        \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                              \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                              \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                                \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                                \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                                \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                                \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)

// A plain table of function pointers, called like methods, as in gl.Viewport(...). Nothing wraps
// the calls, so GL errors stay unreported unless the caller asks through GetError.
struct GlApi {
// The semicolon belongs to the macro because the list puts no separator between rows. The row for
// Clear, for example, expands to a PFNGLCLEARPROC member named Clear that starts as nullptr.
#define QUIVER_GL_MEMBER(type, name) type name = nullptr;
  QUIVER_GL_FUNCTIONS(QUIVER_GL_MEMBER)
#undef QUIVER_GL_MEMBER

  using Lookup = void* (*)(const char* name);
  // Fills every entry through `lookup`; false (with the first missing name in `error`) when one is absent.
  bool Load(Lookup lookup, std::string& error);
};

}  // namespace engine
