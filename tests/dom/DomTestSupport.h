#pragma once
// Small helpers shared by the object model tests.

#include "dom/CDocument.h"
#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/IDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace kovrin::test::dom {

using namespace rezaz_GrendTolvicNet_R1;

inline SmartPtr<IDocument> newDocument() {
    return CMFPDOM_TolvicNet_R2::CDocument::create();
}

inline SmartPtr<IElement> element(const std::string& name, const std::string& uri = "") {
    return newDocument()->createElementNS(DOMString(uri), DOMString(name));
}

inline SmartPtr<IText> text(const std::string& data) {
    return newDocument()->createTextNode(DOMString(data));
}

// The code of the object model exception f throws; S_OK when it throws none.
template <class F> HRESULT codeOf(F&& f) {
    try {
        f();
    } catch (const IDOMException& e) {
        return e.getCode();
    }
    return S_OK;
}

// The names of the node's children, in order, joined by blanks; text and
// value nodes are shown by their text.
inline std::string childNames(const SmartPtr<INode>& node) {
    std::string names;
    for (SmartPtr<INode> child = node->getFirstChild(); child; child = child->getNextSibling()) {
        if (!names.empty())
            names += ' ';
        names += child->getNodeType() == ELEMENT_NODE ? child->getNodeName().str()
                                                      : child->getNodeValue().str();
    }
    return names;
}

} // namespace kovrin::test::dom
