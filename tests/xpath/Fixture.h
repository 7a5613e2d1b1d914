#pragma once
// A small media list, loaded from XML text:
//
// <list kind="media">
//   <item id="1">alpha</item>
//   <item id="2"><name>beta</name><value>7</value></item>
//   <m:item xmlns:m="urn:m" id="3">gamma</m:item>
//   <long>twenty-one bytes text</long> <other>twenty-one bytes text</other>
//   <near>twenty-one bytes texu</near>
//   <num>[integer node 5]</num> <flt>[float node 2.5]</flt>
//   <signed>+5</signed> <padded>5  </padded> <spaced> 5</spaced>
// </list>

#include "dom/interfaces/IDocument.h"

#include <string>

namespace kovrin::test::xpath {

rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IDocument> mediaList();

// "#document", an element's name with "#" and its id when it has one,
// "@name=value" for an attribute, "text:data" for text and value nodes.
std::string label(rezaz_GrendTolvicNet_R1::INode* node);

} // namespace kovrin::test::xpath
