/*
 * Turns shader bodies and pixel rows into GL objects. LinkGlProgram sends both bodies through
 * Compile, fixes the attribute slots and links; each failing step logs, deletes what was made so
 * far and yields 0. MakeGlTexture uploads one image level and puts back the unpack row length it
 * changed.
 */
#include "engine/render/gl/GlResources.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

namespace {
GLuint Compile(const char* what, GLenum type, const char* body) {
  GlApi& gl = Gl();
  // GLSL wants the version ahead of everything but blanks and comments, so a body must not carry
  // its own version line.
  const std::string source =
      std::string(gl.desktop ? "#version 330 core\n" : "#version 300 es\n") + "precision highp float;\n" + body;
  GLuint shader = gl.glCreateShader(type);
  const char* text = source.c_str();
  gl.glShaderSource(shader, 1, &text, nullptr);
  gl.glCompileShader(shader);
  GLint ok = 0;
  gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("GL {0} shader did not compile: {1}", what, log);
    gl.glDeleteShader(shader);
    return 0;
  }
  return shader;
}
} // namespace

GLuint LinkGlProgram(const char* what, const char* vertex, const char* fragment,
                     std::initializer_list<GlAttribute> attributes) {
  GlApi& gl = Gl();
  const GLuint vs = Compile(what, GL_VERTEX_SHADER, vertex), fs = Compile(what, GL_FRAGMENT_SHADER, fragment);
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) gl.glDeleteShader(vs);
    if (fs) gl.glDeleteShader(fs);
    return 0;
  }
  GLuint program = gl.glCreateProgram();
  gl.glAttachShader(program, vs);
  gl.glAttachShader(program, fs);
  // Slots bound here take effect only at the next link, so this must come before glLinkProgram.
  for (const GlAttribute& a : attributes) gl.glBindAttribLocation(program, a.slot, a.name);
  gl.glLinkProgram(program);
  // GL keeps an attached shader alive until its program goes, so dropping the names here leaves
  // the program intact.
  gl.glDeleteShader(vs);
  gl.glDeleteShader(fs);
  GLint ok = 0;
  gl.glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error("GL {0} program did not link: {1}", what, log);
    gl.glDeleteProgram(program);
    return 0;
  }
  return program;
}

const char* const GlTintedTextureFragment = R"(
uniform sampler2D uImage;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = texture(uImage, vUv) * vColor; }
)";

GLuint MakeGlTexture(int width, int height, int rowPixels, const void* rgba, GLint filter) {
  GlApi& gl = Gl();
  GLuint texture = 0;
  gl.glGenTextures(1, &texture);
  gl.glBindTexture(GL_TEXTURE_2D, texture);
  // GL's default minifying filter wants mipmaps; only level 0 is uploaded, so without this the
  // texture would be incomplete.
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
  gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The row length is context state: left set, it would skew later uploads of other widths.
  gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  return texture;
}

} // namespace engine
