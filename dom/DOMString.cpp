/*
 * Instantiates the allocator template for char explicitly in this one place.
 */
#include "dom/interfaces/DOMString.h"

namespace rezaz_GrendTolvicNet_R1 {

template class VirtulaAllocator<char>;

} // namespace rezaz_GrendTolvicNet_R1
