// Deep copies with the n-th allocation failing, for growing n until one
// goes through: each copy is whole, null or std::bad_alloc, never a copy
// with a subtree missing. A session's configuration is copied this way, and
// one without its ssl group would go out unencrypted.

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
    const SmartPtr<IDocument> holder = CMFPDOM_TolvicNet_R2::CDocument::create();
    holder->appendChild(root->cloneNode(true));
    const SmartPtr<INode> originals[] = {SmartPtr<INode>(root), SmartPtr<INode>(holder)};
    for (const SmartPtr<INode>& original : originals) {
        const std::string whole = original->getXml().str();
        ASSERT_NE(whole, "");
        bool unhindered = false;
        for (long n = 0; n < 10000 && !unhindered; ++n) {
            SmartPtr<INode> copy;
            {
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
                EXPECT_FALSE(unhindered);
            }
        }
        EXPECT_TRUE(unhindered);
    }
}

} // namespace
