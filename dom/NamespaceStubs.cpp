// Namespace managers are not written yet: making one answers "not
// implemented".

#include "dom/CDocument.h"
#include "dom/interfaces/DOMException.h"

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

hr::SmartPtr<hr::INamespaceManager> CDocument::createNamespaceManager() {
    throw hr::DOMException<hr::E_NOTIMPL>();
}

} // namespace CMFPDOM_TolvicNet_R2
