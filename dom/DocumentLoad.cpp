// Reading XML text into a document needs the XML reader, which is not
// written yet: both entry points answer "not implemented".

#include "dom/CDocument.h"
#include "dom/interfaces/DOMException.h"

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

CDocument::IElementPtr CDocument::loadXml(std::istream&, bool) {
    throw hr::DOMException<hr::E_NOTIMPL>();
}

CDocument::IElementPtr CDocument::loadXmlString(const DOMString&, bool) {
    throw hr::DOMException<hr::E_NOTIMPL>();
}

} // namespace CMFPDOM_TolvicNet_R2
