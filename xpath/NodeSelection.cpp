// Node selection: every node runs XPath expressions through the engine and
// answers the selected nodes in document order, each once.

#include "dom/CNode.h"
#include "dom/CNodeList.h"
#include "xpath/NodeSetOrder.h"
#include "xpath/Parser.h"

#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using XPathParser2::OperatorPtr;

namespace {

// A parsed expression, with its location path when it is one: such a path
// answers its nodes in document order itself wherever its steps allow.
struct Tree {
    explicit Tree(OperatorPtr parsed)
        : root(std::move(parsed)),
          path(dynamic_cast<const XPathParser2::OpLocationPath*>(root.get())) {}

    OperatorPtr root;
    const XPathParser2::OpLocationPath* path;
};

// A call without a manager parses under the one binding that a fresh
// manager would hold, "" to "", so its tree depends on the text alone.
// Each thread keeps the trees of the short expressions it ran last instead
// of parsing "name" again for every media type of a reply; trees are never
// changed after parsing.
class DefaultNamespaceTrees {
public:
    static constexpr std::size_t longestKept = 256;

    // Shared with the caller, so the tree outlives its entry should the
    // evaluation select nodes again on this thread.
    Tree tree(const DOMString& expression) {
        const auto found = trees_.find(expression);
        if (found != trees_.end())
            return found->second;
        if (trees_.size() >= mostKept)
            trees_.clear();
        Tree parsed(XPathParser2::Parser(expression).root);
        trees_.emplace(expression, parsed);
        return parsed;
    }

private:
    static constexpr std::size_t mostKept = 64;

    std::unordered_map<DOMString, Tree> trees_;
};

std::vector<INode*> selectWith(const Tree& tree, INode* node) {
    if (!tree.path)
        return XPathParser2::inDocumentOrder(*XPathParser2::evaluateTreeAt(*tree.root, node));
    const XPathParser2::EvalContext context{node, node, 0, 1};
    std::vector<INode*> nodes;
    if (tree.path->select(context, node, nodes))
        return nodes;
    return XPathParser2::inDocumentOrder(std::set<INode*>(nodes.begin(), nodes.end()));
}

// An object that is not a manager counts as none given to the parser,
// under which no name test resolves.
std::vector<INode*> select(INode* node, const DOMString& expression,
                           const SmartPtr<hr::ISmartPtr>& manager) {
    if (!manager && expression.size() <= DefaultNamespaceTrees::longestKept) {
        thread_local DefaultNamespaceTrees trees;
        return selectWith(trees.tree(expression), node);
    }
    const XPathParser2::Parser parser =
        manager ? XPathParser2::Parser(expression, SmartPtr<hr::INamespaceManager>(manager))
                : XPathParser2::Parser(expression);
    return selectWith(Tree(parser.root), node);
}

} // namespace

SmartPtr<hr::INodeList> CNode::selectNodes(const DOMString& expression,
                                           SmartPtr<hr::ISmartPtr> namespaceManager) {
    const std::vector<INode*> found = select(this, expression, namespaceManager);
    std::vector<INodePtr> held;
    held.reserve(found.size());
    for (INode* node : found)
        held.emplace_back(node);
    return CNodeList::create(std::move(held));
}

INodePtr CNode::selectSingleNode(const DOMString& expression,
                                 SmartPtr<hr::ISmartPtr> namespaceManager) {
    const std::vector<INode*> found = select(this, expression, namespaceManager);
    return found.empty() ? nullptr : INodePtr(found.front());
}

} // namespace CMFPDOM_TolvicNet_R2
