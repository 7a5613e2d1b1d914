#pragma once
// One load of XML text into a new document, as the document operations run
// it: a fresh reader with the builder's two handlers.

#include "dom/interfaces/IElement.h"

#include <istream>

namespace CMFPDOM_TolvicNet_R2 {

// The new document's element; empty when the reader found elements left
// open or no element at all. Syntax errors and mismatched end tags leave as
// SAXParseException; errors of node creation pass through as they are.
rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IElement>
buildDocument(const rezaz_GrendTolvicNet_R1::DOMString& text, bool keepWhitespace);
rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IElement>
buildDocument(std::istream& in, bool keepWhitespace);

} // namespace CMFPDOM_TolvicNet_R2
