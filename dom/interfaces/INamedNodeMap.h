#pragma once
// The attribute map of an element, ordered by the attributes' qualified
// names in ascending byte order.

#include "dom/interfaces/INode.h"
#include "dom/interfaces/NodeListIterator.h"

namespace rezaz_GrendTolvicNet_R1 {

class INamedNodeMap : public virtual SmartPtrRoot<INamedNodeMap> {
public:
    virtual SmartPtr<INode> getNamedItem(const DOMString& name) = 0;
    // Answers the attribute of the same qualified name that was replaced.
    virtual SmartPtr<INode> setNamedItem(SmartPtr<INode> attr) = 0;
    virtual SmartPtr<INode> removeNamedItem(const DOMString& name) = 0;
    virtual SmartPtr<INode> item(std::int32_t index) = 0;
    virtual std::int32_t getLength() = 0;
    virtual NodeListIterator begin() = 0;
    virtual NodeListIterator end() = 0;
    virtual std::int32_t size() = 0;

protected:
    // Destroyed through its count, never through this interface.
    ~INamedNodeMap() = default;
};

} // namespace rezaz_GrendTolvicNet_R1
