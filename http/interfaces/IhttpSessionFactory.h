#pragma once
// The factory element that makes HTTP sessions from an httpParam element.

#include "dom/interfaces/HResult.h"
#include "dom/interfaces/IFactoryNode.h"
#include "dom/interfaces/SmartPtr.h"

namespace CMHTTP_TolvicNet {

class IhttpSessionFactory : public virtual rezaz_GrendTolvicNet_R1::IFactoryNode {};

// A new factory with one reference, in holder; 0, or 0x8007000E when none
// could be made.
rezaz_GrendTolvicNet_R1::HRESULT createHttpSessionFactory(
    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr>& holder);

} // namespace CMHTTP_TolvicNet
