/*
 * Creates the soap factory element and, through createObject, SOAP sessions;
 * createSoapSessionFactory turns an empty pointer from create into an error code.
 */
#include "soap/CSoapSessionFactory.h"

#include "soap/CSoapSession.h"
#include "soap/interfaces/SoapSessionFactory.h"

#include <new>

namespace CMSoap_TolvicNat_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

SmartPtr<hr::IFactoryNode> CSoapSessionFactory::create() {
    SmartPtr<hr::IFactoryNode> factory =
        hr::adopt<hr::IFactoryNode>(new (std::nothrow) CSoapSessionFactory);
    // A failed allocation leaves factory empty, and there is then no element to name.
    if (factory)
        factory->setAttribute(DOMString("name"), DOMString("soap"));
    return factory;
}

CSoapSessionFactory::CSoapSessionFactory() : CElement(DOMString("CMSoapFactory"), DOMString()) {}

CSoapSessionFactory::IElementPtr CSoapSessionFactory::createObject(SmartPtr<INode> configuration,
                                                                   SmartPtr<hr::ISmartPtr>) {
    return CSoapSession::create(configuration);
}

HRESULT createSoapSessionFactory(SmartPtr<hr::ISmartPtr>& holder) {
    // Whatever holder held before is replaced, on failure by an empty pointer.
    holder = CSoapSessionFactory::create();
    return holder ? hr::S_OK : hr::E_SESSION_CONSTRUCTION;
}

} // namespace CMSoap_TolvicNat_R2
