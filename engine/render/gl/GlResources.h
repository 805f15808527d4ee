#pragma once
#include "engine/render/gl/GlApi.h"

#include <initializer_list>

namespace engine {

/// A vertex attribute bound to a fixed slot before linking.
struct GlAttribute {
  GLuint slot;
  const char* name;
};

/// A program from a vertex and a fragment shader body (the version line for GL ES 3 or desktop GL
/// 3.3 and the float precision are put in front). 0, with the compiler's or linker's log as an
/// error line naming `what`, when it does not build. Needs a current context.
GLuint LinkGlProgram(const char* what, const char* vertex, const char* fragment,
                     std::initializer_list<GlAttribute> attributes);

/// A fragment shader body that draws a texture (unit 0, `uImage`) tinted by the vertex colour
/// (`vUv`, `vColor`): the billboards and the UI share it.
extern const char* const GlTintedTextureFragment;

/// A new RGBA texture of width x height from `rgba` (rows of `rowPixels` pixels, 0 for `width`),
/// clamped at its edges and sampled with `filter` (GL_LINEAR or GL_NEAREST). Needs a current
/// context; the texture is left bound.
GLuint MakeGlTexture(int width, int height, int rowPixels, const void* rgba, GLint filter);

} // namespace engine
