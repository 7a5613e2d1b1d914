#pragma once
// Namespace declarations as the element writer emits them.

#include "dom/interfaces/INamespaceManager.h"

#include <ostream>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;
using rezaz_GrendTolvicNet_R1::INamespaceManager;
using rezaz_GrendTolvicNet_R1::SmartPtr;

// Writes " xmlns='uri'" for the prefix "", else " xmlns:prefix='uri'". The
// prefix is written as element names are, so the two still match after a
// byte replacement. The URI, up to its first zero byte, is escaped so that
// no URI can end the declaration early and a parser reads back its bytes.
void writeNamespaceDeclaration(std::ostream& out, const DOMString& prefix, const DOMString& uri);

// Answers scope itself when it binds prefix to uri already. Otherwise writes
// the declaration and answers a new scope: a fresh manager that takes
// scope's bindings and then binds prefix to uri. scope is never changed, so
// what a child declares stays out of its parent's scope. An empty scope
// stands for a fresh one, as for the element writer; std::bad_alloc when a
// new scope cannot be allocated.
SmartPtr<INamespaceManager> declareNamespace(std::ostream& out, SmartPtr<INamespaceManager> scope,
                                             const DOMString& prefix, const DOMString& uri);

} // namespace CMFPDOM_TolvicNet_R2
