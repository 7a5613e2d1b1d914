/*
 * Loads a library by path and looks up its Kovrin export, through the Windows loader or dlopen.
 * Each failure prints its reason to stdout and yields null.
 */
#include "HostSystem.h"

#if defined(_MSC_VER)
typedef void* HMODULE;
__declspec(dllimport) HMODULE __stdcall LoadLibraryA(const char* path);
__declspec(dllimport) KovrinHostFunction __stdcall GetProcAddress(HMODULE module, const char* name);
__declspec(dllimport) unsigned long __stdcall GetLastError(void);
#elif defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

KovrinHostFunction loadKovrinExport(const char* path) {
#if defined(_WIN32)
    HMODULE module = LoadLibraryA(path);
    if (!module) {
        printf("LoadLibrary %s: error %lu\n", path, (unsigned long)GetLastError());
        return 0;
    }
    KovrinHostFunction function = (KovrinHostFunction)GetProcAddress(module, "Kovrin");
    if (!function)
        printf("GetProcAddress Kovrin: error %lu\n", (unsigned long)GetLastError());
    return function;
#else
    /* RTLD_NOW makes unresolved functions fail here, with a message, instead of at a later call.
       The library is left open because the returned pointer leads into it. */
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        printf("dlopen: %s\n", dlerror());
        return 0;
    }
    KovrinHostFunction function;
    *(void**)&function = dlsym(library, "Kovrin");
    if (!function)
        printf("dlsym Kovrin: %s\n", dlerror());
    return function;
#endif
}
