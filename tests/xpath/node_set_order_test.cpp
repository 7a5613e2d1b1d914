/*
 * Checks inDocumentOrder, which orders a whole set of nodes at once, against a plain sort with
 * DocumentOrderLess as the reference. The sets come from XPath expressions evaluated directly
 * through Parser and cover mixed node kinds, random subsets of a long sibling list, and nodes from
 * two separate trees. The tests demand that both orders agree and spell out no order themselves.
 */
#include "dom/CDocument.h"
#include "dom/DocumentOrder.h"
#include "tests/xpath/Fixture.h"
#include "tests/xpath/TestNamespaces.h"
#include "xpath/NodeSetOrder.h"
#include "xpath/Parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace CMFPDOM_TolvicNet_R2::XPathParser2;
using rezaz_GrendTolvicNet_R1::IDocument;
using rezaz_GrendTolvicNet_R1::SmartPtr;

// The order DocumentOrderLess gives, pair by pair.
std::vector<INode*> byPairs(const std::set<INode*>& nodes) {
    // The set is sorted by pointer value, which says nothing about the tree, so the nodes are
    // copied out and sorted again.
    std::vector<INode*> ordered(nodes.begin(), nodes.end());
    std::sort(ordered.begin(), ordered.end(), CMFPDOM_TolvicNet_R2::DocumentOrderLess());
    return ordered;
}

std::set<INode*> select(const char* expression, INode* context) {
    // Copies the set out before the temporary parser is gone. The raw pointers keep no node alive,
    // so the caller must hold the document.
    return *Parser(DOMString(expression), kovrin::test::xpath::namespaces()).evaluateAt(context);
}

TEST(NodeSetOrder, AgreesWithDocumentOrderLessOnEveryKindOfNode) {
    const auto document = kovrin::test::xpath::mediaList();
    const std::set<INode*> all = select("/ | //node() | //@*", document.get());
    // Guards against a comparison of two nearly empty lists, which would agree without proving
    // much.
    ASSERT_GT(all.size(), 30u);
    EXPECT_EQ(inDocumentOrder(all), byPairs(all));
}

TEST(NodeSetOrder, AgreesOnSubsetsOfLongSiblingLists) {
    const SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    auto top = document->createElement(DOMString("top"));
    document->appendChild(top);
    for (int i = 0; i < 500; ++i) {
        auto entry = document->createElement(DOMString("entry"));
        entry->setAttribute(DOMString(i % 2 ? "b" : "a"), DOMString("v"));
        entry->appendChild(document->createElement(DOMString("name")));
        top->appendChild(entry);
    }
    const std::set<INode*> all = select("//node() | //@*", document.get());
    std::vector<INode*> pool(all.begin(), all.end());
    // The seed is fixed, but the pool starts in address order, so the nodes picked can still
    // differ between runs.
    std::mt19937 random(7);
    for (std::size_t size : {2u, 3u, 17u, 200u}) {
        std::shuffle(pool.begin(), pool.end(), random);
        const std::set<INode*> subset(pool.begin(), pool.begin() + size);
        EXPECT_EQ(inDocumentOrder(subset), byPairs(subset)) << size;
    }
    // Two chosen siblings with 498 unchosen ones between them.
    const std::set<INode*> ends = select("entry[1] | entry[last()]", top.get());
    EXPECT_EQ(inDocumentOrder(ends), byPairs(ends));
}

TEST(NodeSetOrder, OrdersSeparateTreesLikeDocumentOrderLess) {
    const auto first = kovrin::test::xpath::mediaList();
    const auto second = kovrin::test::xpath::mediaList();
    std::set<INode*> both = select("//item", first.get());
    const std::set<INode*> more = select("//item | //@id", second.get());
    both.insert(more.begin(), more.end());
    EXPECT_EQ(inDocumentOrder(both), byPairs(both));
}

} // namespace
