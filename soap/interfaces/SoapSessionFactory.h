#pragma once
// The factory element that makes SOAP sessions from a soapSession element:
// "url" (scheme http or https) and an optional "httpParam" for the HTTP
// session, completed with TLS and time-out defaults. Every construction
// failure throws SessionConstructionError out of createObject.

#include "dom/interfaces/HResult.h"
#include "dom/interfaces/SmartPtr.h"

namespace CMSoap_TolvicNat_R2 {

// A new factory with one reference, in holder; 0, or E_SESSION_CONSTRUCTION
// when none could be made.
rezaz_GrendTolvicNet_R1::HRESULT createSoapSessionFactory(
    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr>& holder);

} // namespace CMSoap_TolvicNat_R2
