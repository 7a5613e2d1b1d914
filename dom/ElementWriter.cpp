#include "dom/CElement.h"

#include "dom/CAttr.h"
#include "dom/CNamespaceManager.h"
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
            if (!innermost.next) {
                close();
                continue;
            }
            const SmartPtr<INode> child = std::move(innermost.next);
            innermost.next = child->getNextSibling();
            // The node type spares texts the cost of the cast.
            auto* element = child->getNodeType() == rezaz_GrendTolvicNet_R1::ELEMENT_NODE
                                ? dynamic_cast<CElement*>(child.get())
                                : nullptr;
            if (element)
                open(*element);
            else
                child->writeXml(out_);
        }
    }

private:
    struct OpenElement {
        SmartPtr<INode> element;
        // The child to write next; empty when the end tag is due.
        SmartPtr<INode> next;
        std::size_t scopeMark;
    };

    // The start tag with the declarations the element and its prefixed
    // attributes need; an element with children stays open.
    void open(CElement& element) {
        const std::size_t mark = scope_.mark();
        out_ << '<';
        writeName(out_, element.getNodeName());
        scope_.declare(out_, element.getPrefix(), element.getNamespaceURI());
        if (CNamedNodeMap* map = element.attributeMap())
            map->forEachAttribute([this](CAttr& attr) { writeAttribute(attr); });
        SmartPtr<INode> first = element.getFirstChild();
        if (!first) {
            out_ << "/>";
            scope_.leave(mark);
            return;
        }
        out_ << '>';
        open_.push_back({SmartPtr<INode>(&element), std::move(first), mark});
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
