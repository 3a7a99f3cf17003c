#pragma once
// The OpenGL 3.3 core entry points, called straight through libOpenGL: the GL vendor
// library of the current context (EGL offscreen, the window's GLX or EGL) answers them.
// Private to platform/render.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
