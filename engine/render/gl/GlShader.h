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

} // namespace engine
