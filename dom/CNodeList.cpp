/*
 * Wraps a vector of nodes as a list and answers single nodes by position.
 */
#include "dom/CNodeList.h"

#include <new>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

hr::SmartPtr<hr::INodeList> CNodeList::create(std::vector<INodePtr> nodes) {
    return hr::adopt<hr::INodeList>(new (std::nothrow) CNodeList(std::move(nodes)));
}

// A list of 3 answers indexes 0 to 2; -1 and 3 give null.
INodePtr CNodeList::item(std::int32_t index) {
    if (index < 0 || index >= getLength())
        return nullptr;
    return nodes_[static_cast<std::size_t>(index)];
}

} // namespace CMFPDOM_TolvicNet_R2
