#include "front/CKovrinel.h"

#include "dom/DomLock.h"
#include "dom/interfaces/HResult.h"
#include "front/HostCodePage.h"
#include "front/MediaTypeQuery.h"
#include "front/QueryLog.h"
#include "soap/interfaces/SoapSessionFactory.h"

namespace kovrin::front {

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

std::int32_t KOVRIN_THISCALL CKovrinel::getMediaTypesByAttributes(const char* const* names) {
    return runQuery(kGetAttributes, names);
}

std::int32_t KOVRIN_THISCALL CKovrinel::getMediaTypesByInformation(const char* const* names) {
    return runQuery(kGetInformation, names);
}

MediaTypeAnswer CKovrinel::query(const QueryGeneration& generation, const char* const* names,
                                 std::uint32_t codePage, MediaTypeForm form) {
    // 0.0.0.0, the address of an object that was never given one, reaches
    // the local host on Linux: never a device.
    if (deviceAddress == 0) {
        if (auto* report = CMHTTP_TolvicNet::watchingReport())
            report->fail(CMHTTP_TolvicNet::CallStep::connect, "no device address set");
        return {};
    }
    const DeviceCall call = [this](const std::string& body, const std::string& operation,
                                   const std::string& path, hr::SmartPtr<hr::INode>* result) {
        return callDevice(body, operation, path, result);
    };
    MediaTypeAnswer answer = queryMediaTypes(generation, names, call, codePage, form);
    if (answer.verdict == ReplyVerdict::refused)
        operationSupported = 0;
    return answer;
}

// An exception must not reach the host, and the table changes only as a
// whole, after a query succeeded.
std::int32_t CKovrinel::runQuery(const QueryGeneration& generation,
                                 const char* const* names) noexcept {
    QueryLog log(deviceAddress, generation.operation);
    std::int32_t code = hr::E_FAIL;
    try {
        if (!codePage)
            codePage = hostCodePage();
        auto answer = query(generation, names, *codePage, MediaTypeForm::table);
        if (answer.verdict == ReplyVerdict::accepted)
            mediaTypes.swap(answer.table);
        code = answer.code();
    } catch (...) {
        code = hr::E_FAIL;
    }
    log.finish(code);
    return code;
}

#if !defined(KOVRIN_SPELLED_OUT_TABLE)
MediaTypeRecord CKovrinel::getMediaType(const char* name) {
    return recordOf(name);
}
#endif

MediaTypeRecord CKovrinel::recordOf(const char* name) const {
    MediaTypeRecord record{};
    if (!name)
        return record;
    const auto it = mediaTypes.find(name);
    if (it != mediaTypes.end())
        record = it->second;
    return record;
}

} // namespace kovrin::front
