// The one way <windows.h> enters the code: lean, without the min/max macros, ANSI functions.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifdef UNICODE
#error "the program calls the ANSI functions; build without UNICODE"
#endif

#include <windows.h>
