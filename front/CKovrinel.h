#pragma once
// The device access object behind the host's Kovrinel interface.

#include "dom/interfaces/IFactoryNode.h"
#include "kovrin/kovrin.h"

#include <cstdint>
#include <map>
#include <string>

namespace kovrin::front {

class CKovrinel final : public Kovrinel {
public:
    CKovrinel();
    ~CKovrinel() override;

    std::int32_t getMediaTypesByAttributes(const char* const* names) override;
    MediaTypeRecord getMediaType(const char* name) override;
    unsigned char isOperationSupported() override { return operationSupported; }
    void setOperationSupported(unsigned char value) override { operationSupported = value; }
    void setDeviceAddress(std::uint32_t address) override { deviceAddress = address; }
    std::int32_t getMediaTypesByInformation(const char* const* names) override;

private:
    // Network byte order; the host always sets it before querying.
    std::uint32_t deviceAddress = 0;
    std::uint8_t operationSupported = 1;
    std::map<std::string, MediaTypeRecord> mediaTypes;
    // The SOAP session factory every query makes its session from; empty
    // while it cannot be made.
    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IFactoryNode> sessionFactory;
};

} // namespace kovrin::front
