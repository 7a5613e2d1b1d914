// The library's one export.

#include "front/CKovrinel.h"

#include <new>

// No exception may cross the C interface; a failed construction gives null.
extern "C" KOVRIN_EXPORT Kovrinel* Kovrin() {
    try {
        return new kovrin::front::CKovrinel;
    } catch (...) {
        return nullptr;
    }
}
