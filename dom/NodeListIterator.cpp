/*
 * Dereferencing asks the node list for the item at the index, or the map when the list is empty.
 */
#include "dom/interfaces/NodeListIterator.h"

#include "dom/interfaces/INamedNodeMap.h"
#include "dom/interfaces/INodeList.h"

namespace rezaz_GrendTolvicNet_R1 {

SmartPtr<INode> NodeListIterator::operator*() const {
    return list_ ? list_->item(index_) : map_->item(index_);
}

} // namespace rezaz_GrendTolvicNet_R1
