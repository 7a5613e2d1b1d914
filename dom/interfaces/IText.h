#pragma once

#include "dom/interfaces/INode.h"

namespace rezaz_GrendTolvicNet_R1 {

// Character data. Value nodes answer the text node type but are not ITexts.
class IText : public virtual INode {};

} // namespace rezaz_GrendTolvicNet_R1
