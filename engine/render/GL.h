#pragma once

// The one place that pulls in the GLES2 API, so every render file sees the
// same declarations and extensions.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
