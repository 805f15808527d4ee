/*
 * Fills the process-wide table of GL function pointers by name through the caller's lookup, which
 * needs a current context, and hands that one table to everyone who draws.
 */
#include "engine/render/gl/GlApi.h"

#include "engine/core/Log.h"

namespace engine {

bool GlApi::Load(void* (*lookup)(const char*), bool desktopGl) {
  // Stored before any lookup, so it is set even when loading fails.
  desktop = desktopGl;
#define SCRAPDAYS_GL_LOAD(fn, unused)                                                                                  \
  (fn) = reinterpret_cast<decltype(fn)>(lookup(#fn));                                                                  \
  if (!(fn)) {                                                                                                         \
    Log::Warning("GL entry point {0} is missing.", #fn);                                                               \
    return false;                                                                                                      \
  }
  // Expands to one lookup and check per listed name, in list order, returning at the first null.
  // If glBindBuffer were missing, the three entries before it would already be filled and the
  // later ones untouched, so a table is usable only after true.
  SCRAPDAYS_GL_FUNCTIONS(SCRAPDAYS_GL_LOAD)
#undef SCRAPDAYS_GL_LOAD
  return true;
}

// Created on the first call with every pointer null; calling a GL function through it before a
// successful Load would jump through null.
GlApi& Gl() {
  static GlApi api;
  return api;
}

} // namespace engine
