// Node selection: every node runs XPath expressions through the engine and
// answers the selected nodes in document order, each once.

#include "dom/CNode.h"
#include "dom/CNodeList.h"
#include "dom/ThreadExit.h"
#include "xpath/Parser.h"
#include "xpath/Selection.h"

#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using XPathParser2::Selection;

namespace {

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
    Selection tree(const DOMString& expression) {
        const auto found = trees_.find(expression);
        if (found != trees_.end())
            return found->second;
        if (trees_.size() >= mostKept)
            trees_.clear();
        Selection parsed(expression);
        trees_.emplace(expression, parsed);
        return parsed;
    }

private:
    static constexpr std::size_t mostKept = 64;

    std::unordered_map<DOMString, Selection> trees_;
};

thread_local DefaultNamespaceTrees* threadTrees = nullptr;

// Drops the trees it is given, not the thread-local's: where thread-locals
// are emulated (Windows), the runtime may have dropped them by now.
void _GLIBCXX_CDTOR_CALLABI dropTrees(void* trees) noexcept {
    delete static_cast<DefaultNamespaceTrees*>(trees);
    threadTrees = nullptr;
}

// The calling thread's trees, made on its first call and dropped at its
// exit; std::bad_alloc when either cannot be had.
DefaultNamespaceTrees& keptTrees() {
    if (!threadTrees) {
        auto made = std::make_unique<DefaultNamespaceTrees>();
        if (!atThreadExit(dropTrees, made.get()))
            throw std::bad_alloc();
        threadTrees = made.release();
    }
    return *threadTrees;
}

// The selection of expression: a kept one, or one parsed for this call
// alone. An object that is not a manager counts as none given to the
// parser, under which no name test resolves.
template <class Run>
auto runSelection(const DOMString& expression, const SmartPtr<hr::ISmartPtr>& manager, Run run) {
    if (!manager && expression.size() <= DefaultNamespaceTrees::longestKept)
        return run(keptTrees().tree(expression));
    if (!manager)
        return run(Selection(expression));
    const XPathParser2::Parser parser(expression, SmartPtr<hr::INamespaceManager>(manager));
    return run(Selection(parser.root));
}

} // namespace

SmartPtr<hr::INodeList> nodeAnswers::selectNodes(INode& node, const DOMString& expression,
                                                 SmartPtr<hr::ISmartPtr> namespaceManager) {
    const std::vector<INode*> found =
        runSelection(expression, namespaceManager,
                     [&node](const Selection& selection) { return selection.nodesFrom(&node); });
    std::vector<INodePtr> held;
    held.reserve(found.size());
    for (INode* node : found)
        held.emplace_back(node);
    return CNodeList::create(std::move(held));
}

INodePtr nodeAnswers::selectSingleNode(INode& node, const DOMString& expression,
                                       SmartPtr<hr::ISmartPtr> namespaceManager) {
    return INodePtr(runSelection(expression, namespaceManager, [&node](const Selection& selection) {
        return selection.firstFrom(&node);
    }));
}

} // namespace CMFPDOM_TolvicNet_R2
