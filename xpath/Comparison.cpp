/*
 * Evaluates the six comparison operators of an XPath expression to a boolean. evaluate() computes
 * both operands first and then chooses by their types: a node-set on either side goes to
 * compareNodeSet(), otherwise equality goes to typedEquality() and the orderings compare numbers.
 * Two node-sets are compared by their texts without trying every pair, through a sorted set of
 * keys for equality and through the extremes for order.
 */
#include "dom/interfaces/INode.h"
#include "xpath/ComparisonKey.h"
#include "xpath/Conversions.h"
#include "xpath/ValueOperators.h"

#include <algorithm>
#include <set>
#include <vector>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

namespace {

using Nodes = std::set<INode*>;

// Over booleans false is less than true, which gives an ordering between a node-set and a boolean
// its meaning.
template <class T> bool relate(Relation relation, const T& a, const T& b) {
    switch (relation) {
    case Relation::Equal:
        return a == b;
    case Relation::NotEqual:
        return a != b;
    case Relation::Less:
        return a < b;
    case Relation::LessEqual:
        return a <= b;
    case Relation::Greater:
        return a > b;
    case Relation::GreaterEqual:
        return a >= b;
    }
    return false;
}

// The relation that holds for b, a whenever relation holds for a, b.
Relation mirrored(Relation relation) {
    switch (relation) {
    case Relation::Less:
        return Relation::Greater;
    case Relation::LessEqual:
        return Relation::GreaterEqual;
    case Relation::Greater:
        return Relation::Less;
    case Relation::GreaterEqual:
        return Relation::LessEqual;
    // Equal and NotEqual read the same from either side, whereas 5 < nodes has to become nodes >
    // 5.
    default:
        return relation;
    }
}

// Both sets must be non-empty, since the NotEqual test reads the first left key. One lookup per
// right node replaces a scan of the left set: left texts a and b against the right text a satisfy
// Equal through a, and NotEqual because two different left keys cannot both equal a.
bool equalKeys(Relation relation, const Nodes& left, const Nodes& right) {
    std::set<ComparisonKey> keys;
    for (INode* node : left)
        keys.emplace(node->getText());
    for (INode* node : right) {
        const ComparisonKey key(node->getText());
        // Some left key differs from this one unless it is the only one.
        const bool found = relation == Relation::Equal ? keys.count(key) != 0
                                                       : keys.size() > 1 || *keys.begin() != key;
        if (found)
            return true;
    }
    return false;
}

// Some pair of texts satisfies the relation exactly when the least and the
// greatest text on the two sides do.
bool orderedTexts(Relation relation, const Nodes& left, const Nodes& right) {
    const auto texts = [](const Nodes& nodes) {
        std::vector<DOMString> all;
        all.reserve(nodes.size());
        for (INode* node : nodes)
            all.push_back(node->getText());
        return all;
    };
    const std::vector<DOMString> l = texts(left), r = texts(right);
    // Less needs the smallest left text against the largest right one: with b, d on the left and
    // a, c on the right the test is b < c, which holds. Greater takes the opposite ends.
    const bool leftLeast = relation == Relation::Less || relation == Relation::LessEqual;
    // An empty side would dereference an end iterator here; compareNodeSet() returns before that
    // can happen.
    const DOMString& a =
        leftLeast ? *std::min_element(l.begin(), l.end()) : *std::max_element(l.begin(), l.end());
    const DOMString& b =
        leftLeast ? *std::max_element(r.begin(), r.end()) : *std::min_element(r.begin(), r.end());
    return relate(relation, a, b);
}

// At least one side is a node-set; the comparison is left op right.
bool compareNodeSet(Relation relation, const Value& left, const Value& right) {
    const bool setOnLeft = holds<NodeSet>(left);
    if (setOnLeft && holds<NodeSet>(right)) {
        const Nodes& l = *boost::any_cast<const NodeSet&>(left);
        const Nodes& r = *boost::any_cast<const NodeSet&>(right);
        // With an empty side there is no pair to satisfy the relation, so even NotEqual is false.
        if (l.empty() || r.empty())
            return false;
        if (relation == Relation::Equal || relation == Relation::NotEqual)
            return equalKeys(relation, l, r);
        return orderedTexts(relation, l, r);
    }
    const Nodes& nodes = *boost::any_cast<const NodeSet&>(setOnLeft ? left : right);
    const Value& other = setOnLeft ? right : left;
    // Compared as node op other from here on.
    const Relation nodeFirst = setOnLeft ? relation : mirrored(relation);
    // A boolean is compared with whether the set has nodes, not with their texts, so an empty set
    // equals false.
    if (holds<bool>(other))
        return relate(nodeFirst, !nodes.empty(), boost::any_cast<bool>(other));
    if (holds<DOMString>(other)) {
        const DOMString& text = boost::any_cast<const DOMString&>(other);
        return std::any_of(nodes.begin(), nodes.end(),
                           [&](INode* node) { return relate(nodeFirst, node->getText(), text); });
    }
    // Texts are converted one by one until a node matches. One that is not a 32-bit integer ends
    // the comparison with the conversion's exception, unless a node before it matched.
    if (holds<Number>(other)) {
        const Number number = boost::any_cast<Number>(other);
        return std::any_of(nodes.begin(), nodes.end(), [&](INode* node) {
            return relate(nodeFirst, textToNumber(node->getText()), number);
        });
    }
    return false;
}

// Strictly typed: a boolean, number or string only equals its own type.
bool typedEquality(Relation relation, const Value& left, const Value& right) {
    // The type found on either side is demanded of both: a number against a string leaves through
    // boost::bad_any_cast instead of answering false.
    if (holds<bool>(left) || holds<bool>(right))
        return relate(relation, boost::any_cast<bool>(left), boost::any_cast<bool>(right));
    if (holds<Number>(left) || holds<Number>(right))
        return relate(relation, boost::any_cast<Number>(left), boost::any_cast<Number>(right));
    if (holds<DOMString>(left) || holds<DOMString>(right))
        return relate(relation, boost::any_cast<const DOMString&>(left),
                      boost::any_cast<const DOMString&>(right));
    return false;
}

} // namespace

template <Relation R>
void OpComparison<R>::evaluate(Value& result, const EvalContext& context,
                               const Value& input) const {
    Value leftValue, rightValue;
    evaluateOperands(leftValue, rightValue, context, input);
    if (holds<NodeSet>(leftValue) || holds<NodeSet>(rightValue)) {
        result = compareNodeSet(R, leftValue, rightValue);
    } else if (R == Relation::Equal || R == Relation::NotEqual) {
        result = typedEquality(R, leftValue, rightValue);
    } else {
        // The right operand is converted first, so when both conversions fail it is the right
        // one's exception that the caller sees.
        const Number r = toNumber(rightValue);
        result = relate(R, toNumber(leftValue), r);
    }
}

// The template's body is visible in this file alone, so a further relation needs its own line here
// to link.
template class OpComparison<Relation::Equal>;
template class OpComparison<Relation::NotEqual>;
template class OpComparison<Relation::Less>;
template class OpComparison<Relation::LessEqual>;
template class OpComparison<Relation::Greater>;
template class OpComparison<Relation::GreaterEqual>;

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
