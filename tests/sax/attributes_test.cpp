// Lookups in the reader's attribute list.

#include "sax/CAttributes.h"

#include <gtest/gtest.h>

namespace {

using CMFPDOM_TolvicNet_R2::CAttribute;
using CMFPDOM_TolvicNet_R2::CAttributes;
using rezaz_GrendTolvicNet_R1::DOMString;

// Checks lookups by index, by qualified name and by namespace with local name, on a three-entry
// list built anew for each test. Entries 0 and 2 share the namespace and local name but differ in
// prefix and value, so a lookup that picks the wrong one shows.
CAttributes sample() {
    return CAttributes({{"p", "urn:p", "b", "1"}, {"", "", "c", "2"}, {"q", "urn:p", "b", "3"}});
}

TEST(Attributes, FindsTheFirstMatch) {
    CAttributes a = sample();
    EXPECT_EQ(a.getLength(), 3);
    EXPECT_EQ(a.getIndex(DOMString("urn:p"), DOMString("b")), 0);
    EXPECT_EQ(a.getIndex(DOMString("q:b")), 2);
    EXPECT_EQ(a.getIndex(DOMString("c")), 1);
    // A lone name is compared with the whole qualified name, so b finds neither p:b nor q:b.
    EXPECT_EQ(a.getIndex(DOMString("b")), -1);
    EXPECT_EQ(a.getIndex(DOMString(""), DOMString("b")), -1);
    EXPECT_EQ(a.getValue(DOMString("urn:p"), DOMString("b")), "1");
    EXPECT_EQ(a.getValue(DOMString("q:b")), "3");
    EXPECT_EQ(a.getQName(0), "p:b");
    EXPECT_EQ(a.getQName(1), "c");
    EXPECT_EQ(a.getURI(2), "urn:p");
    EXPECT_EQ(a.getLocalName(2), "b");
}

TEST(Attributes, AnswersEmptyOutOfRangeAndNoTypes) {
    CAttributes a = sample();
    // The nearest indexes outside the valid range 0 to 2.
    for (const int index : {-1, 3}) {
        EXPECT_EQ(a.getValue(index), "");
        EXPECT_EQ(a.getQName(index), "");
        EXPECT_EQ(a.getURI(index), "");
        EXPECT_EQ(a.getLocalName(index), "");
    }
    EXPECT_EQ(a.getValue(DOMString("x")), "");
    EXPECT_EQ(a.getType(0), "not supported");
    EXPECT_EQ(a.getType(DOMString("c")), "not supported");
    EXPECT_EQ(a.getType(DOMString("urn:p"), DOMString("b")), "not supported");
}

} // namespace
