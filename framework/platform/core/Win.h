// The one way <windows.h> enters the code: lean and without the min/max macros. The program's
// text is ANSI (bytes of its code page); where a name reaches the system the wrappers call the
// wide function with its exact UTF-16 form (AnsiText.h), elsewhere the ANSI one (LoadStringA,
// CharUpperBuffA). Without UNICODE no bare name (CreateFile) picks a form behind the code's back.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifdef UNICODE
#error "the program names the A or W form of each function; build without UNICODE"
#endif

#include <windows.h>
