// Fuzz target: any bytes given to loadXmlString answer an element, nothing,
// or a DOM exception of node creation; anything else is a finding.

#include "dom/CDocument.h"
#include "dom/interfaces/DOMException.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rezaz_GrendTolvicNet_R1;
    const DOMString text(reinterpret_cast<const char*>(data), size);
    SmartPtr<ISmartPtr> created;
    CMFPDOM_TolvicNet_R2::createDocument(created);
    const SmartPtr<IDocument> document(created);
    for (const bool keepWhitespace : {false, true}) {
        try {
            document->loadXmlString(text, keepWhitespace);
        } catch (const IDOMException&) {
        }
    }
    return 0;
}
