/*
 * Turns one list of GL function names and pointer types into a struct of function pointers, which
 * Load fills at run time and callers reach through Gl(). The list is a macro that takes another
 * macro and applies it to each row, so a function the renderer newly needs is added as one row and
 * its member follows from that. Prototypes are switched off ahead of the include because gl3.h
 * reads that setting as it is included and would otherwise declare the functions themselves. Every
 * pointer starts null, so Load has to succeed before anything draws through the table; GlRenderer
 * already links its programs in its constructor, so the table must be filled before one is made.
 */
#pragma once
// GL types and constants only: every entry point is loaded at run time from the context's own
// lookup (SDL's or EGL's), so the game links against no GL library and needs no loader.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace engine {

// Every GL function the renderer calls, as (name, pointer type).
#define SCRAPDAYS_GL_FUNCTIONS(X)                                                                                      \
  X(glActiveTexture, PFNGLACTIVETEXTUREPROC)                                                                           \
  X(glAttachShader, PFNGLATTACHSHADERPROC)                                                                             \
  X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)                                                                 \
  X(glBindBuffer, PFNGLBINDBUFFERPROC)                                                                                 \
  X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                                                                       \
  X(glBindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)                                                                     \
  X(glBindTexture, PFNGLBINDTEXTUREPROC)                                                                               \
  X(glBindVertexArray, PFNGLBINDVERTEXARRAYPROC)                                                                       \
  X(glBlendFunc, PFNGLBLENDFUNCPROC)                                                                                   \
  X(glBlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)                                                                   \
  X(glBufferData, PFNGLBUFFERDATAPROC)                                                                                 \
  X(glBufferSubData, PFNGLBUFFERSUBDATAPROC)                                                                           \
  X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)                                                         \
  X(glClear, PFNGLCLEARPROC)                                                                                           \
  X(glClearColor, PFNGLCLEARCOLORPROC)                                                                                 \
  X(glClearDepthf, PFNGLCLEARDEPTHFPROC)                                                                               \
  X(glCompileShader, PFNGLCOMPILESHADERPROC)                                                                           \
  X(glCreateProgram, PFNGLCREATEPROGRAMPROC)                                                                           \
  X(glCreateShader, PFNGLCREATESHADERPROC)                                                                             \
  X(glCullFace, PFNGLCULLFACEPROC)                                                                                     \
  X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                                                                           \
  X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)                                                                 \
  X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)                                                                           \
  X(glDeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)                                                               \
  X(glDeleteShader, PFNGLDELETESHADERPROC)                                                                             \
  X(glDeleteTextures, PFNGLDELETETEXTURESPROC)                                                                         \
  X(glDeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)                                                                 \
  X(glDepthFunc, PFNGLDEPTHFUNCPROC)                                                                                   \
  X(glDepthMask, PFNGLDEPTHMASKPROC)                                                                                   \
  X(glDisable, PFNGLDISABLEPROC)                                                                                       \
  X(glDrawArrays, PFNGLDRAWARRAYSPROC)                                                                                 \
  X(glDrawArraysInstanced, PFNGLDRAWARRAYSINSTANCEDPROC)                                                               \
  X(glDrawElementsInstanced, PFNGLDRAWELEMENTSINSTANCEDPROC)                                                           \
  X(glEnable, PFNGLENABLEPROC)                                                                                         \
  X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)                                                       \
  X(glFinish, PFNGLFINISHPROC)                                                                                         \
  X(glFlush, PFNGLFLUSHPROC)                                                                                           \
  X(glFramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC)                                                       \
  X(glFrontFace, PFNGLFRONTFACEPROC)                                                                                   \
  X(glGenBuffers, PFNGLGENBUFFERSPROC)                                                                                 \
  X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                                                                       \
  X(glGenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)                                                                     \
  X(glGenTextures, PFNGLGENTEXTURESPROC)                                                                               \
  X(glGenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                                                                       \
  X(glGetError, PFNGLGETERRORPROC)                                                                                     \
  X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                                                                   \
  X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                                                                             \
  X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                                                                     \
  X(glGetShaderiv, PFNGLGETSHADERIVPROC)                                                                               \
  X(glGetString, PFNGLGETSTRINGPROC)                                                                                   \
  X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)                                                                 \
  X(glLinkProgram, PFNGLLINKPROGRAMPROC)                                                                               \
  X(glPixelStorei, PFNGLPIXELSTOREIPROC)                                                                               \
  X(glReadPixels, PFNGLREADPIXELSPROC)                                                                                 \
  X(glRenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)                                                               \
  X(glScissor, PFNGLSCISSORPROC)                                                                                       \
  X(glShaderSource, PFNGLSHADERSOURCEPROC)                                                                             \
  X(glTexImage2D, PFNGLTEXIMAGE2DPROC)                                                                                 \
  X(glTexParameteri, PFNGLTEXPARAMETERIPROC)                                                                           \
  X(glTexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                                                                           \
  X(glUniform1i, PFNGLUNIFORM1IPROC)                                                                                   \
  X(glUniform2f, PFNGLUNIFORM2FPROC)                                                                                   \
  X(glUniform3f, PFNGLUNIFORM3FPROC)                                                                                   \
  X(glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                                                                     \
  X(glUseProgram, PFNGLUSEPROGRAMPROC)                                                                                 \
  X(glVertexAttribDivisor, PFNGLVERTEXATTRIBDIVISORPROC)                                                               \
  X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)                                                               \
  X(glViewport, PFNGLVIEWPORTPROC)

/// The GL entry points of the current context. One table for the process: the game draws with
/// one context at a time.
struct GlApi {
// Makes one row of the list into one member: X(glClear, PFNGLCLEARPROC) becomes "PFNGLCLEARPROC
// glClear = nullptr;". The member bears the GL function's own name, so a call reads
// gl.glClear(mask) and goes through the pointer. The semicolon belongs in this macro because the
// rows of the list have nothing between them but line continuations. The null start gives an entry
// a known value until it is filled; calling through it before then is undefined behaviour.
#define SCRAPDAYS_GL_MEMBER(name, type) type name = nullptr;
  // Expands to one pointer member for each row, in the order of the list, and needs no semicolon
  // of its own since each row brings one. The same name listed twice would declare a member twice
  // and fail to compile, as would a pointer type that the GL header does not declare. A new row
  // also adds to what a context must offer, because Load refuses a context that lacks any entry.
  // The helper macro is dropped straight afterwards so that it does not reach the files that
  // include this header, while the list itself stays defined and can be expanded again with
  // another macro.
  SCRAPDAYS_GL_FUNCTIONS(SCRAPDAYS_GL_MEMBER)
#undef SCRAPDAYS_GL_MEMBER
  /// Desktop GL core rather than GL ES (the shaders' version line differs).
  bool desktop = false;

  /// Fills the table through `lookup`; false (with the first missing name logged) when any
  /// entry point is missing.
  bool Load(void* (*lookup)(const char*), bool desktopGl);
};

/// The table the renderer draws with.
GlApi& Gl();

} // namespace engine
