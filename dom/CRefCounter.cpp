#include "dom/CRefCounter.h"

#include "dom/DomLock.h"

namespace CMFPDOM_TolvicNet_R2 {

std::int32_t CRefCounter::addRef() {
    enterDomLock();
    const std::int32_t n = ++count_;
    leaveDomLock();
    return n;
}

std::int32_t CRefCounter::release() {
    enterDomLock();
    const std::int32_t n = --count_;
    leaveDomLock();
    if (n == 0)
        delete this;
    return n;
}

} // namespace CMFPDOM_TolvicNet_R2
