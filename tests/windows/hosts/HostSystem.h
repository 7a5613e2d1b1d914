#ifndef KOVRIN_TEST_HOST_SYSTEM_H
#define KOVRIN_TEST_HOST_SYSTEM_H
/* The few C library functions the test hosts use, and the export's
 * loading. A host compiled in the Visual C++ ABI here has no C headers of
 * that runtime, so it declares what it calls from msvcrt.dll itself. */

#if defined(_MSC_VER)
#ifdef __cplusplus
extern "C" {
#endif
int printf(const char* format, ...);
#ifdef __cplusplus
}
#endif
#else
#include <stdio.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*KovrinHostFunction)(void);

/* The export Kovrin of the library at path (LoadLibrary and GetProcAddress
 * on Windows, dlopen and dlsym elsewhere); null, after a line saying why,
 * when it cannot be had. */
KovrinHostFunction loadKovrinExport(const char* path);

#ifdef __cplusplus
}
#endif

#endif
