// Service factories are elements that also implement IFactoryNode; this
// small one shows the element classes carry that contract.

#include "DomTestSupport.h"

#include "dom/CElement.h"
#include "dom/interfaces/IFactoryNode.h"

#include <gtest/gtest.h>

namespace {

using namespace kovrin::test::dom;
namespace impl = CMFPDOM_TolvicNet_R2;

// Makes elements named after the configuration's "product" attribute.
class CWidgetFactory : public impl::CElement, public virtual IFactoryNode {
public:
    static SmartPtr<IFactoryNode> create() {
        // adopt takes over the count a new object is born with, so the factory leaves here with a
        // count of one; the count of 2 checked in the test below relies on that.
        SmartPtr<IFactoryNode> factory = adopt<IFactoryNode>(new CWidgetFactory);
        factory->setAttribute(DOMString("name"), DOMString("widgets"));
        return factory;
    }

    SmartPtr<IElement> createObject(SmartPtr<INode> configuration, SmartPtr<ISmartPtr>) override {
        // A null configuration gives null settings, and the product is then called "widget". An
        // element without the attribute does not take that fallback: its product is named by
        // whatever getAttribute answers.
        const SmartPtr<IElement> settings(configuration);
        return impl::CElement::create(settings ? settings->getAttribute(DOMString("product"))
                                               : DOMString("widget"),
                                      DOMString());
    }

private:
    CWidgetFactory() : CElement(DOMString("WidgetFactory"), DOMString()) {}
};

TEST(FactoryNode, IsAnElementWithOneCount) {
    const SmartPtr<IFactoryNode> factory = CWidgetFactory::create();
    const SmartPtr<INode> asNode = factory;
    EXPECT_EQ(asNode->getNodeName(), std::string("WidgetFactory"));
    EXPECT_EQ(factory->getAttribute(DOMString("name")), std::string("widgets"));
    EXPECT_EQ(SmartPtr<IFactoryNode>(asNode), factory);
    // The two counts are factory and asNode; the temporary made in the comparison above has
    // already given its count back.
    EXPECT_EQ(factory->getRefCount(), 2);
    EXPECT_FALSE(SmartPtr<IFactoryNode>(SmartPtr<INode>(element("plain"))));
}

TEST(FactoryNode, MakesDistinctDetachedProductsOwnedByTheCaller) {
    const SmartPtr<IFactoryNode> factory = CWidgetFactory::create();
    const SmartPtr<IElement> configuration = element("configuration");
    configuration->setAttribute(DOMString("product"), DOMString("gadget"));
    const SmartPtr<INode> context = element("context");
    const SmartPtr<IElement> first = factory->createObject(configuration, context);
    const SmartPtr<IElement> second = factory->createObject(configuration, context);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getNodeName(), std::string("gadget"));
    // A count of 1 means that first alone holds the product: the factory keeps no pointer to what
    // it makes.
    EXPECT_EQ(first->getRefCount(), 1);
    EXPECT_EQ(first->getParentNode(), nullptr);
    EXPECT_FALSE(factory->hasChildNodes());
    // createObject takes both arguments by value, so the counts rise during the call and must be
    // back at 1 after it.
    EXPECT_EQ(context->getRefCount(), 1);
    EXPECT_EQ(configuration->getRefCount(), 1);
    EXPECT_EQ(factory->createObject(nullptr, nullptr)->getNodeName(), std::string("widget"));
}

} // namespace
