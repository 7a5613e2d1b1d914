/*
 * Builds namespace managers for the tests from a short list of bindings.
 */
#include "tests/xpath/TestNamespaces.h"

#include "dom/CNamespaceManager.h"

namespace kovrin::test::xpath {

using namespace rezaz_GrendTolvicNet_R1;

SmartPtr<INamespaceManager> namespaces(std::initializer_list<Binding> bindings, bool withDefault) {
    SmartPtr<INamespaceManager> manager = CMFPDOM_TolvicNet_R2::createNamespaceManager();
    if (withDefault)
        manager->addNamespace(DOMString("p"), DOMString("urn:p"));
    else
        manager->removeNamespace(DOMString(""));
    // Added after the defaults and in the order given, so for a repeated prefix the manager is
    // told the last binding last.
    for (const auto& [prefix, uri] : bindings)
        manager->addNamespace(DOMString(prefix), DOMString(uri));
    return manager;
}

} // namespace kovrin::test::xpath
