/*
 * Converts a value of the expression engine to a boolean, number or string by testing which type
 * it holds. toNumber() sends node-sets and texts through toString() and then textToNumber(), so a
 * node-set counts as the text of its first node.
 */
#include "xpath/Conversions.h"

#include "dom/TextConversion.h"
#include "dom/interfaces/INode.h"
#include "xpath/NodeSetOrder.h"

#include <string_view>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

namespace {

DOMString nodeSetText(const NodeSet& nodes) {
    if (nodes->empty())
        return DOMString();
    // The set itself is sorted by address, so the first node has to be found by document order.
    return inDocumentOrder(*nodes).front()->getText();
}

} // namespace

Number textToNumber(const DOMString& text) {
    return parseLong(std::string_view(text.data(), text.size()));
}

bool toBoolean(const Value& value) {
    if (holds<NodeSet>(value))
        return !boost::any_cast<const NodeSet&>(value)->empty();
    if (holds<bool>(value))
        return boost::any_cast<bool>(value);
    if (holds<Number>(value))
        return boost::any_cast<Number>(value) != 0;
    // Only the length counts: the texts "false" and "0" are both true.
    if (holds<DOMString>(value))
        return !boost::any_cast<const DOMString&>(value).empty();
    return false;
}

Number toNumber(const Value& value) {
    // Booleans must be caught before the way through text, where "true" would not parse as a
    // number.
    if (holds<bool>(value))
        return boost::any_cast<bool>(value) ? 1 : 0;
    if (holds<Number>(value))
        return boost::any_cast<Number>(value);
    if (value.empty())
        return 0;
    return textToNumber(toString(value));
}

DOMString toString(const Value& value) {
    if (holds<NodeSet>(value))
        return nodeSetText(boost::any_cast<const NodeSet&>(value));
    if (holds<INode*>(value))
        return boost::any_cast<INode*>(value)->getText();
    if (holds<bool>(value))
        return DOMString(boost::any_cast<bool>(value) ? "true" : "false");
    if (holds<Number>(value))
        return longToText(boost::any_cast<Number>(value));
    if (holds<DOMString>(value))
        return boost::any_cast<const DOMString&>(value);
    return DOMString();
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
