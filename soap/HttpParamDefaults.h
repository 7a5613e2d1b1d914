#pragma once
// The HTTP parameters a SOAP session hands to its HTTP session.

#include "dom/interfaces/IElement.h"

namespace CMSoap_TolvicNat_R2 {

// configuration's "httpParam" element, or a new detached one holding version
// "0" when it has none, with an "ssl" group (secure as given, both
// certificate checks kept) and a "timeout" group (10 s each) appended where
// the element lacks them. The caller's element itself grows, so the next
// session made from the same configuration finds the groups in place.
rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IElement> completedHttpParam(
    const rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::INode>& configuration,
    bool secure);

} // namespace CMSoap_TolvicNat_R2
