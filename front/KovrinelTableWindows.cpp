// The two slots whose form Visual C++ sets and the GNU compilers would lay
// out otherwise: the record by the address the host passes, and the scalar
// deleting destructor.

#include "front/CKovrinel.h"

namespace kovrin::front {

MediaTypeRecord* KOVRIN_THISCALL CKovrinel::getMediaTypeInto(MediaTypeRecord* record,
                                                             const char* name) {
    *record = recordOf(name);
    return record;
}

// The object came from this library's operator new (Kovrin), so it goes
// back to the same heap whatever runtime the host uses.
Kovrinel* KOVRIN_THISCALL CKovrinel::destroy(unsigned int flags) {
    this->~CKovrinel();
    if (flags & 1u)
        ::operator delete(this);
    return this;
}

} // namespace kovrin::front
