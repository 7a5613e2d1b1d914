#pragma once
// The library's side of the pieces measured one by one: the tree the query
// loads a reply into, and the query's selection on it.

#include "dom/interfaces/IDocument.h"
#include "dom/interfaces/INode.h"

#include <cstdint>
#include <string>

namespace kovrin::bench {

// The reply's element, loaded as the device call loads it (into a new
// document that the element keeps); throws when it does not load.
rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IElement>
kovrinLoad(const rezaz_GrendTolvicNet_R1::DOMString& reply);

// How many media types the query's selection finds below top.
std::int32_t kovrinSelect(rezaz_GrendTolvicNet_R1::INode& top);
// The selection and both texts of each media type; their total size.
std::size_t kovrinSelectAndRead(rezaz_GrendTolvicNet_R1::INode& top);

} // namespace kovrin::bench
