#include "platform/render/OffscreenTarget.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/render/detail/Gl.h"

namespace engine {

// Has no destructor of its own: until an OffscreenTarget owns the handles, create must free by
// hand what it made.
struct OffscreenTarget::Handles {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint framebuffer = 0, color = 0, depthStencil = 0;
};

namespace {

// Must be called right after the failing EGL call, because eglGetError reports on the latest call
// only. A code of 12297 is printed as "0x3009".
std::string eglFailure(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height, std::string& error) {
  if (width < 1 || height < 1) {
    error = "an offscreen picture needs at least one pixel each way";
    return nullptr;
  }
  auto h = std::make_unique<Handles>();
  // Asking without a display returns the client extensions, those usable before any display is
  // open. The answer is null where EGL does not support the question.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    error = "EGL has no surfaceless platform (Mesa's EGL is needed)";
    return nullptr;
  }
  // An extension function is not necessarily exported by the library, so its address is looked up
  // at run time.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    error = "EGL cannot open platform displays";
    return nullptr;
  }
  h->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (h->display == EGL_NO_DISPLAY || !eglInitialize(h->display, &major, &minor)) {
    error = eglFailure("EGL cannot start on the surfaceless platform");
    return nullptr;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // The desktop GL API has to be bound before the context is created, since EGL's default is
  // OpenGL ES. The conditions run in order and stop at the first failure, so the context may or
  // may not exist in the branch below.
  if (!eglBindAPI(EGL_OPENGL_API) ||
      (h->context = eglCreateContext(h->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes)) ==
          EGL_NO_CONTEXT ||
      !eglMakeCurrent(h->display, EGL_NO_SURFACE, EGL_NO_SURFACE, h->context)) {
    // The message comes before the context is destroyed, which would overwrite EGL's error code.
    error = eglFailure("EGL cannot make an OpenGL 3.3 core context without a surface");
    if (h->context != EGL_NO_CONTEXT) eglDestroyContext(h->display, h->context);
    return nullptr;
  }

  // GL calls are valid from here on, as the context is now current. The framebuffer stays bound,
  // so drawing lands in it without a further call.
  glGenFramebuffers(1, &h->framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, h->framebuffer);
  glGenRenderbuffers(1, &h->color);
  glBindRenderbuffer(GL_RENDERBUFFER, h->color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, h->color);
  glGenRenderbuffers(1, &h->depthStencil);
  glBindRenderbuffer(GL_RENDERBUFFER, h->depthStencil);
  // Depth and stencil share one buffer and are attached together at the combined attachment point.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, h->depthStencil);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the offscreen framebuffer is incomplete at " + std::to_string(width) + " x " + std::to_string(height);
    // The temporary takes over the handles, and its destructor runs at the end of this block,
    // deleting the GL objects and the context.
    OffscreenTarget release(width, height, std::move(h));  // frees what was made
    return nullptr;
  }
  return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(width, height, std::move(h)));
}

OffscreenTarget::OffscreenTarget(int width, int height, std::unique_ptr<Handles> handles)
    : width_(width), height_(height), handles_(std::move(handles)) {}

// The context is made current first because the GL deletes act on whichever context is current;
// with another target's context they would hit that one's objects. Afterwards the thread has no
// current context, so another target needs makeCurrent before it is used again.
OffscreenTarget::~OffscreenTarget() {
  makeCurrent();
  glDeleteFramebuffers(1, &handles_->framebuffer);
  glDeleteRenderbuffers(1, &handles_->color);
  glDeleteRenderbuffers(1, &handles_->depthStencil);
  eglMakeCurrent(handles_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(handles_->display, handles_->context);
  // The display stays initialised: EGL hands every target of the process the same one, and
  // terminating it unloads Mesa's driver with allocations it never frees.
  eglReleaseThread();
}

// glGetString may return null, for instance with no current context; that becomes an empty string.
std::string OffscreenTarget::rendererName() const {
  const auto* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Binds the framebuffer too, since the binding belongs to the context and may have been changed
// since.
void OffscreenTarget::makeCurrent() {
  eglMakeCurrent(handles_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, handles_->context);
  glBindFramebuffer(GL_FRAMEBUFFER, handles_->framebuffer);
}

void OffscreenTarget::finish() const { glFinish(); }

Picture OffscreenTarget::read() const {
  Picture p;
  p.width = width_;
  p.height = height_;
  p.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, handles_->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  p.flipRows();
  return p;
}

}  // namespace engine
