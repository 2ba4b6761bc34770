// The OpenGL ES 2 interface, for the engine's drawing code only; nothing outside engine/render includes it.
#pragma once

#include <GLES2/gl2.h>
