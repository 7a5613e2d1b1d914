#include "front/CKovrinel.h"

#include "dom/DomLock.h"
#include "dom/interfaces/HResult.h"
#include "soap/interfaces/SoapSessionFactory.h"

namespace kovrin_front {

namespace hr = rezaz_GrendTolvicNet_R1;
static_assert(KOVRIN_OK == hr::S_OK && KOVRIN_E_FAIL == hr::E_FAIL &&
                  KOVRIN_E_NOTIMPL == hr::E_NOTIMPL,
              "the host sees the library's own result codes");

// Without a factory the object still works; its queries then fail.
CKovrinel::CKovrinel() {
    CMFPDOM_TolvicNet_R2::initDomLock();
    hr::SmartPtr<hr::ISmartPtr> holder;
    CMSoap_TolvicNat_R2::createSoapSessionFactory(holder);
    sessionFactory = hr::SmartPtr<hr::IFactoryNode>(holder);
}

// The library's own use of the DOM lock outlives this one, so the factory
// can still be released after the object has given its use back.
CKovrinel::~CKovrinel() {
    CMFPDOM_TolvicNet_R2::termDomLock();
    sessionFactory = nullptr;
    mediaTypes.clear();
}

std::int32_t CKovrinel::getMediaTypesByAttributes(const char* const* /*names*/) {
    return hr::E_NOTIMPL;
}

std::int32_t CKovrinel::getMediaTypesByInformation(const char* const* /*names*/) {
    return hr::E_NOTIMPL;
}

MediaTypeRecord CKovrinel::getMediaType(const char* name) {
    MediaTypeRecord record{};
    if (!name)
        return record;
    const auto it = mediaTypes.find(std::string(name));
    if (it != mediaTypes.end())
        record = it->second;
    return record;
}

} // namespace kovrin_front
