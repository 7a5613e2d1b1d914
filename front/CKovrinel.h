#pragma once
// The device access object behind the host's Kovrinel interface.

#include "dom/interfaces/IFactoryNode.h"
#include "dom/interfaces/INode.h"
#include "front/MediaTypeTable.h"
#include "front/ReplyReading.h"
#include "kovrin/kovrin.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kovrin::front {

struct QueryGeneration;

class CKovrinel final : public Kovrinel {
public:
    CKovrinel();

    std::int32_t KOVRIN_THISCALL getMediaTypesByAttributes(const char* const* names) override;
    unsigned char KOVRIN_THISCALL isOperationSupported() override { return operationSupported; }
    void KOVRIN_THISCALL setOperationSupported(unsigned char value) override {
        operationSupported = value;
    }
    void KOVRIN_THISCALL setDeviceAddress(std::uint32_t address) override {
        deviceAddress = address;
    }
    std::int32_t KOVRIN_THISCALL getMediaTypesByInformation(const char* const* names) override;

    ~CKovrinel() override;
#if defined(KOVRIN_SPELLED_OUT_TABLE)
    MediaTypeRecord* KOVRIN_THISCALL getMediaTypeInto(MediaTypeRecord* record,
                                                      const char* name) override;
    Kovrinel* KOVRIN_THISCALL destroy(unsigned int flags) override;
#else
    MediaTypeRecord getMediaType(const char* name) override;
#endif

    // The query of slots 0 and 5 with its media types in form, converted
    // for codePage, and the table left as it is: for a program that
    // reports on the device rather than keeps its records. Clears the flag
    // as the slots do. Throws only when memory runs out before the call.
    MediaTypeAnswer query(const QueryGeneration& generation, const char* const* names,
                          std::uint32_t codePage, MediaTypeForm form);

private:
    friend struct CKovrinelProbe;

    // Slot 1: the record stored for name, or an all-zero record.
    MediaTypeRecord recordOf(const char* name) const;

    // Slots 0 and 5: the query of one generation. Never throws.
    std::int32_t runQuery(const QueryGeneration& generation, const char* const* names) noexcept;

    // One SOAP call to the device at service path: body is the request
    // element's text, operation ends the SOAPAction value; *result receives
    // the reply's element. E_FAIL, before anything is sent, when there is no
    // factory, no session or no document or when body is not well-formed;
    // otherwise the session's answer. Construction and DOM exceptions pass.
    std::int32_t
    callDevice(const std::string& body, const std::string& operation, const std::string& path,
               rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::INode>* result);

    // Network byte order; the host always sets it before querying.
    std::uint32_t deviceAddress = 0;
    std::uint8_t operationSupported = 1;
    MediaTypeTable mediaTypes;
    // The host's code page, read at the first query and kept: looking the
    // locale up costs more than a small query.
    std::optional<std::uint32_t> codePage;
    // The SOAP session factory every query makes its session from; empty
    // while it cannot be made.
    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IFactoryNode> sessionFactory;
};

} // namespace kovrin::front
