#include "dom/CElement.h"

#include "dom/CAttr.h"
#include "dom/CNamespaceManager.h"
#include "dom/ChildParts.h"
#include "dom/NamespaceScope.h"
#include "dom/XmlText.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::INamespaceManager;
using rezaz_GrendTolvicNet_R1::INode;
using rezaz_GrendTolvicNet_R1::SmartPtr;

namespace {

// Writes an element tree with a stack of open elements instead of recursion,
// so the depth of a tree from outside costs heap, not call stack.
class TreeWriter {
public:
    TreeWriter(std::ostream& out, SmartPtr<INamespaceManager> scope)
        : out_(out), scope_(std::move(scope)) {}

    void write(CElement& root) {
        open(root);
        while (!open_.empty()) {
            OpenElement& innermost = open_.back();
            if (innermost.next == innermost.end) {
                close();
                continue;
            }
            const ChildEntry& child = *innermost.next++;
            // The node type spares texts the cost of the cast.
            auto* element = child.node()->getNodeType() == rezaz_GrendTolvicNet_R1::ELEMENT_NODE
                                ? dynamic_cast<CElement*>(child.node())
                                : nullptr;
            if (element)
                open(*element);
            else
                child.node()->writeXml(out_);
        }
    }

private:
    // The children are walked in the element's own list rather than along
    // getNextSibling, which an attribute among them answers with null. The
    // entries hold the elements, which nothing changes while they are written.
    struct OpenElement {
        CElement* element;
        ChildList::iterator next;
        ChildList::iterator end;
        std::size_t scopeMark;
    };

    // The start tag with the declarations the element and its prefixed
    // attributes need; an element with children stays open.
    void open(CElement& element) {
        const std::size_t mark = scope_.mark();
        out_ << '<';
        writeName(out_, element.getNodeName());
        scope_.declare(out_, element.getPrefix(), element.getNamespaceURI());
        element.forEachAttribute([this](CAttr& attr) { writeAttribute(attr); });
        ChildList& children = element.getChildList();
        if (children.empty()) {
            out_ << "/>";
            scope_.leave(mark);
            return;
        }
        out_ << '>';
        open_.push_back({&element, children.begin(), children.end(), mark});
    }

    void writeAttribute(CAttr& attr) {
        const DOMString prefix = attr.getPrefix();
        if (!prefix.empty())
            scope_.declare(out_, prefix, attr.getNamespaceURI());
        out_ << ' ';
        attr.writeXml(out_);
    }

    void close() {
        out_ << "</";
        writeName(out_, open_.back().element->getNodeName());
        out_ << '>';
        scope_.leave(open_.back().scopeMark);
        open_.pop_back();
    }

    std::ostream& out_;
    NamespaceScope scope_;
    std::vector<OpenElement> open_;
};

} // namespace

// A fresh scope, as every document's createNamespaceManager answers it; the
// writer takes an empty one, should it not be allocated, for the same.
void CElement::writeXml(std::ostream& out) {
    writeElement(out, createNamespaceManager());
}

void CElement::writeElement(std::ostream& out, SmartPtr<INamespaceManager> scope) {
    TreeWriter(out, std::move(scope)).write(*this);
}

} // namespace CMFPDOM_TolvicNet_R2
