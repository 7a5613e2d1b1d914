// A host in C++ that uses the object as the host header declares it, built
// by each compiler a Windows host may use (Visual C++'s ABI through clang,
// mingw-w64 g++, clang for mingw) and for Linux. It reads records by value
// and ends with delete, as a host following the header's comment does.
//
//   host LIBRARY STEP...   (the steps of HostSteps.h)
//
// Built with KOVRIN_HOST_LINKED it calls Kovrin through the import library
// instead of loading LIBRARY.

#include "kovrin/kovrin.h"

#include "HostSteps.h"
#include "HostSystem.h"

// Built in the MSVC ABI, the host must see the class as Visual C++ does,
// not the table spelled out for the GNU compilers.
#if defined(_MSC_VER) && defined(KOVRIN_SPELLED_OUT_TABLE)
#error "a host of the MSVC ABI sees the spelled-out table"
#endif

namespace {

Kovrinel* self(void* object) {
    return static_cast<Kovrinel*>(object);
}

int32_t byAttributes(void* object, const char* const* names) {
    return self(object)->getMediaTypesByAttributes(names);
}

int32_t byInformation(void* object, const char* const* names) {
    return self(object)->getMediaTypesByInformation(names);
}

void record(void* object, const char* name, unsigned char* bytes) {
    const MediaTypeRecord r = self(object)->getMediaType(name);
    const unsigned char* from = reinterpret_cast<const unsigned char*>(&r);
    for (unsigned i = 0; i < sizeof r; ++i)
        bytes[i] = from[i];
}

unsigned char isSupported(void* object) {
    return self(object)->isOperationSupported();
}

void setSupported(void* object, unsigned char value) {
    self(object)->setOperationSupported(value);
}

void setAddress(void* object, uint32_t address) {
    self(object)->setDeviceAddress(address);
}

Kovrinel* makeObject(const char* library) {
#if defined(KOVRIN_HOST_LINKED)
    (void)library;
    return Kovrin();
#else
    const KovrinHostFunction function = loadKovrinExport(library);
    return function ? reinterpret_cast<KovrinFunction>(function)() : nullptr;
#endif
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printf("usage: host LIBRARY STEP...\n");
        return 2;
    }
    Kovrinel* k = makeObject(argv[1]);
    if (!k) {
        printf("Kovrin answered no object\n");
        return 3;
    }
    const KovrinHostCalls calls = {k,           byAttributes, byInformation, record,
                                   isSupported, setSupported, setAddress};
    const int result = runHostSteps(&calls, argc - 2, argv + 2);
    delete k;
    return result;
}
