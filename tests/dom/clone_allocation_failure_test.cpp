// Deep copies and attribute replacements with the n-th allocation failing,
// for growing n until one goes through: each copy is whole, null or
// std::bad_alloc, never a copy with a subtree missing (a session's
// configuration is copied this way, and one without its ssl group would go
// out unencrypted); each replacement takes, or leaves the old attribute.

#include "DomTestSupport.h"
#include "FailingAllocation.h"

#include "dom/CDocument.h"
#include "dom/interfaces/IDocument.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using namespace kovrin::test::dom;
using kovrin::test::FailingAnyAllocation;

TEST(DeepCopyUnderFailingAllocation, IsWholeOrNothing) {
    const SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    const SmartPtr<IElement> root = document->loadXmlString(
        DOMString("<httpParam><version>0</version><ssl><secure>1</secure><dateInvalid>0"
                  "</dateInvalid></ssl><timeout><recvTimeout>10000</recvTimeout></timeout>"
                  "</httpParam>"),
        false);
    ASSERT_TRUE(root);
    // The document holds a copy of the tree, which leaves the original root in its own document.
    // Both a bare element and a document are thus cloned under failure.
    const SmartPtr<IDocument> holder = CMFPDOM_TolvicNet_R2::CDocument::create();
    holder->appendChild(root->cloneNode(true));
    const SmartPtr<INode> originals[] = {SmartPtr<INode>(root), SmartPtr<INode>(holder)};
    for (const SmartPtr<INode>& original : originals) {
        const std::string whole = original->getXml().str();
        // An empty expectation would let an empty copy pass as whole.
        ASSERT_NE(whole, "");
        bool unhindered = false;
        // Each round moves the failure one allocation further, until a clone finishes without
        // meeting it. The bound only keeps the test from running forever if that never happens.
        for (long n = 0; n < 10000 && !unhindered; ++n) {
            SmartPtr<INode> copy;
            {
                // The inner scope limits the failures to the clone, because the comparison and the
                // messages after it allocate too. The copy is declared outside so that it survives
                // the scope, and happened() must be read before the guard goes.
                const FailingAnyAllocation failing(n);
                try {
                    copy = original->cloneNode(true);
                } catch (const std::bad_alloc&) {
                }
                unhindered = !failing.happened();
            }
            if (copy) {
                EXPECT_EQ(copy->getXml().str(), whole) << "allocation " << n << " of " << whole;
            } else {
                // No copy is acceptable only when an allocation really failed; an undisturbed
                // clone must deliver one.
                EXPECT_FALSE(unhindered);
            }
        }
        EXPECT_TRUE(unhindered);
    }
}

TEST(AttributeReplacementUnderFailingAllocation, TakesOrKeepsTheOldAttribute) {
    const SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    bool unhindered = false;
    for (long n = 0; n < 10000 && !unhindered; ++n) {
        // Each round needs a fresh element, since the round before may already have put the new
        // attribute in place. With three attributes, a length other than 3 shows a lost neighbour
        // or a doubled entry.
        const SmartPtr<IElement> e = document->createElementNS(DOMString(), DOMString("e"));
        for (const char* name : {"a", "b", "c"})
            e->setAttribute(DOMString(name), DOMString("old"));
        SmartPtr<IAttr> replacement = document->createAttributeNS(DOMString(), DOMString("b"));
        replacement->setValue(DOMString("new"));
        {
            // The replacement is built before this point, so the failure can only strike while it
            // is being put into the element.
            const FailingAnyAllocation failing(n);
            try {
                e->setAttributeNode(replacement);
            } catch (const std::bad_alloc&) {
            }
            unhindered = !failing.happened();
        }
        const DOMString value = e->getAttribute(DOMString("b"));
        EXPECT_TRUE(value == "new" || value == "old") << "allocation " << n << ": " << value.str();
        EXPECT_EQ(e->getAttributes()->getLength(), 3) << "allocation " << n;
        // Under a failure either value is allowed, but once nothing failed, keeping the old
        // attribute would be an error.
        if (unhindered) {
            EXPECT_EQ(value, std::string("new"));
        }
    }
    EXPECT_TRUE(unhindered);
}

} // namespace
