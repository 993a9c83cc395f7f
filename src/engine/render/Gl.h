#pragma once
// The one place that includes the drawing interface; only the drawing layer's .cpp files include it.
#include <GLES3/gl3.h>
