#pragma once
// Namespace managers for expressions under test.

#include "dom/interfaces/INamespaceManager.h"

#include <initializer_list>
#include <utility>

namespace kovrin::test::xpath {

using Binding = std::pair<const char*, const char*>;

// A manager with the given bindings, after "" to "" and "p" to "urn:p"
// unless withDefault is false.
rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::INamespaceManager>
namespaces(std::initializer_list<Binding> bindings = {}, bool withDefault = true);

} // namespace kovrin::test::xpath
