/*
 * Builds a GL ES 3 context without a window or surface, gives it a framebuffer to draw into, and
 * copies finished frames into an SDL surface. The constructor works through a chain of EGL and GL
 * steps and stops at the first that fails, leaving the reason in _failure. A caller binds the
 * target, renders, then calls ReadBack; Pixel and WritePng look at the memory surface and so show
 * the last frame read back, not what GL holds now.
 */
#include "engine/render/gl/GlOffscreenTarget.h"

#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlRenderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <algorithm>
#include <cstring>

namespace engine {

namespace {
void* EglLookup(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }
} // namespace

GlOffscreenTarget::GlOffscreenTarget(int width, int height) : _width(std::max(1, width)), _height(std::max(1, height)) {
  // The platform display call is an EGL extension, so its address has to be asked for at run time
  // and may be null.
  auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getDisplay) {
    Fail("EGL has no platform displays");
    return;
  }
  EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    Fail("no surfaceless EGL display");
    return;
  }
  // Stored once initialised, because Bind and the destructor need the display together with the
  // context.
  _display = display;
  const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
  if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context")) {
    Fail("EGL cannot make a context current without a surface");
    return;
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    Fail("EGL offers no GL ES");
    return;
  }
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
    Fail("no GL ES configuration");
    return;
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) {
    Fail("no GL ES 3 context");
    return;
  }
  _context = context;
  // GL calls act on the current context, so this has to succeed before entry points are loaded and
  // objects made.
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    Fail("the context could not be made current");
    return;
  }
  GlApi& gl = Gl();
  if (!gl.Load(EglLookup, false)) {
    Fail("GL entry points missing");
    return;
  }
  _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!_surface) {
    Fail(SDL_GetError());
    return;
  }
  GLuint fb = 0, rb[2] = {0, 0};
  gl.glGenFramebuffers(1, &fb);
  gl.glGenRenderbuffers(2, rb);
  gl.glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
  gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
  gl.glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
  gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
  gl.glBindFramebuffer(GL_FRAMEBUFFER, fb);
  gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
  gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
  // Kept before the completeness check, so the destructor frees both renderbuffers even when the
  // framebuffer is rejected.
  _color = rb[0];
  _depth = rb[1];
  if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    gl.glDeleteFramebuffers(1, &fb);
    Fail("the framebuffer is incomplete");
    return;
  }
  // Set last: Valid() tests this field, so it turns true after every earlier step has succeeded.
  _framebuffer = fb;
}

GlOffscreenTarget::~GlOffscreenTarget() {
  if (_context) {
    // The deletes below act on whichever context is current, so this one is made current first.
    Bind();
    GlApi& gl = Gl();
    // Null if loading the entry points failed; the context still has to be destroyed then.
    if (gl.glDeleteRenderbuffers) {
      const GLuint rb[2] = {_color, _depth};
      gl.glDeleteRenderbuffers(2, rb);
      if (_framebuffer) gl.glDeleteFramebuffers(1, &_framebuffer);
    }
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
  }
  if (_surface) SDL_FreeSurface(_surface);
}

bool GlOffscreenTarget::Fail(const std::string& why) {
  _failure = why;
  Log::Info("No off-screen GL frame: {0}.", why);
  return false;
}

void GlOffscreenTarget::Bind() {
  if (!_context) return;
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
  if (_framebuffer) Gl().glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlOffscreenTarget::ReadBack() {
  if (!Valid()) return;
  // Another context or framebuffer may have been bound since drawing, and ReadFrame reads whatever
  // is bound.
  Bind();
  GlRenderer::ReadFrame(*_surface);
}

SDL_Color GlOffscreenTarget::Pixel(int x, int y) const {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return SDL_Color{0, 0, 0, 0};
  // RGBA32 keeps the bytes in the order R, G, B, A on any machine. With a pitch of 40, pixel (3,
  // 2) starts at byte 2 * 40 + 3 * 4 = 92.
  const auto* p = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch + x * 4;
  return SDL_Color{p[0], p[1], p[2], p[3]};
}

bool GlOffscreenTarget::WritePng(const std::string& path) const {
  if (!_surface) {
    Log::Error("Screenshot '{0}' not written: there is no off-screen GL frame.", path);
    return false;
  }
  return PngWriter::Write(path, *_surface);
}

} // namespace engine
