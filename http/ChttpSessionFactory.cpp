/*
 * Exposes ChttpSession::create through the factory interface: createHttpSessionFactory puts a new
 * factory into the caller's holder, and each createObject call on it turns a configuration node
 * into a session.
 */
#include "http/ChttpSessionFactory.h"

#include "http/ChttpSession.h"

#include <new>

namespace CMHTTP_TolvicNet {

namespace hr = rezaz_GrendTolvicNet_R1;

ChttpSessionFactory::ChttpSessionFactory()
    : CElement(DOMString("HttpSessionFactory"), DOMString()) {}

SmartPtr<IhttpSessionFactory> ChttpSessionFactory::create() {
    return hr::adopt<IhttpSessionFactory>(new (std::nothrow) ChttpSessionFactory);
}

SmartPtr<hr::IElement> ChttpSessionFactory::createObject(SmartPtr<INode> configuration,
                                                         SmartPtr<hr::ISmartPtr>) {
    return SmartPtr<hr::IElement>(ChttpSession::create(configuration));
}

// On failure holder ends up empty: its former content is replaced either way.
hr::HRESULT createHttpSessionFactory(SmartPtr<hr::ISmartPtr>& holder) {
    holder = ChttpSessionFactory::create();
    return holder ? hr::S_OK : hr::E_OUTOFMEMORY;
}

} // namespace CMHTTP_TolvicNet
