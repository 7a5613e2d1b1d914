/*
 * Checks when the smart pointers add and release references, and that the object is destroyed with
 * its last one. The test classes log through one global journal, which the fixture empties before
 * each test; the tests compare it, or the count itself, with what a sequence of copies, casts and
 * assignments should leave. Square runs on the library's counter, List on the interfaces' own.
 */
#include "dom/CRefCounter.h"
#include "dom/interfaces/SmartPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
using CMFPDOM_TolvicNet_R2::CNodeWrapper;
namespace impl = CMFPDOM_TolvicNet_R2;

class IShape : public virtual SmartPtrRoot<IShape> {
public:
    virtual int sides() = 0;
};
class IColour : public virtual SmartPtrRoot<IColour> {
public:
    virtual int hue() = 0;
};
// Neither test class implements this, so a cast to it has to fail.
class IUnused : public virtual SmartPtrRoot<IUnused> {};

// Writes every count change and its destruction into a shared log. The
// library's own counter is dropped by the wrapper, which destroys the
// object; the interfaces' counter releases and destroys it itself.
std::vector<std::string> journal;

template <class R> class Logged : public R {
public:
    std::string name;
    std::int32_t addRef() {
        journal.push_back("addRef " + name);
        return R::addRef();
    }
    std::int32_t release() {
        journal.push_back("release " + name);
        return R::release();
    }
    // Logged under the same word as release(), so the expected journals read alike for both
    // counters.
    std::int32_t drop() {
        journal.push_back("release " + name);
        return R::drop();
    }
    // The name is still readable here, as members are destroyed after the destructor's body.
    ~Logged() { journal.push_back("destroy " + name); }
};

// One object, two interfaces, one count.
class Square : public CNodeWrapper<IShape, Logged<impl::CRefCounter>>, public virtual IColour {
public:
    explicit Square(const char* n) { name = n; }
    int sides() override { return 4; }
    int hue() override { return 120; }
};

class List : public CNodeWrapper<IShape, Logged<CRefCounter>> {
public:
    explicit List(const char* n) { name = n; }
    int sides() override { return 0; }
};

class SmartPtrTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(SmartPtrTest, CreatorReferenceIsHandedOverAndObjectDiesOnce) {
    {
        auto a = adopt<IShape>(new Square("a"));
        EXPECT_EQ(a->getRefCount(), 1);
        {
            SmartPtr<IShape> b = a;
            EXPECT_EQ(a->getRefCount(), 2);
        }
        EXPECT_EQ(a->getRefCount(), 1);
        SmartPtr<IShape> c(a.get()); // adds a reference
        EXPECT_EQ(c->getRefCount(), 2);
    }
    // No entry for adopt(), which takes over the creator's reference. The first pair is b; then c
    // adds one, and at the block's end c goes before a, whose release is the last.
    EXPECT_EQ(journal, (std::vector<std::string>{"addRef a", "release a", "addRef a", "release a",
                                                 "release a", "destroy a"}));
}

TEST_F(SmartPtrTest, AssignmentCountsTheNewTargetBeforeReleasingTheOld) {
    auto a = adopt<IShape>(new Square("a"));
    auto b = adopt<IShape>(new Square("b"));
    journal.clear();
    a = b;
    EXPECT_EQ(journal, (std::vector<std::string>{"addRef b", "release a", "destroy a"}));
    EXPECT_EQ(b->getRefCount(), 2);
}

TEST_F(SmartPtrTest, SelfAssignmentKeepsTheCountAndTheObject) {
    auto a = adopt<IShape>(new Square("a"));
    SmartPtr<IShape>& alias = a;
    a = alias;
    EXPECT_EQ(a->getRefCount(), 1);
    EXPECT_EQ(a->sides(), 4);
    // Moving a holder onto itself must not empty it or drop its only reference.
    a = std::move(alias);
    EXPECT_EQ(a->getRefCount(), 1);
    EXPECT_EQ(a->sides(), 4);
}

TEST_F(SmartPtrTest, InterfaceCastsShareOneCountAndFailToAnEmptyHolder) {
    auto shape = adopt<IShape>(new Square("a"));
    SmartPtr<IColour> colour(shape);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->hue(), 120);
    EXPECT_EQ(shape->getRefCount(), 2);

    SmartPtr<IUnused> none(shape);
    EXPECT_FALSE(none);
    EXPECT_EQ(shape->getRefCount(), 2);

    SmartPtr<ISmartPtr> root = shape;
    SmartPtr<IShape> back(root);
    EXPECT_EQ(back, shape);
    // The holders shape, colour, root and back make four; the failed cast added nothing.
    EXPECT_EQ(shape->getRefCount(), 4);
}

TEST_F(SmartPtrTest, ListCounterDestroysWhenReleasedFromOne) {
    IShape* list = new List("l");
    // The creator's reference is the only one, so this call destroys the object and list dangles
    // afterwards.
    EXPECT_EQ(list->release(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"release l", "destroy l"}));
}

TEST_F(SmartPtrTest, DetachAndResetMoveOwnershipExplicitly) {
    auto a = adopt<IShape>(new Square("a"));
    IShape* raw = a.detach();
    EXPECT_FALSE(a);
    EXPECT_EQ(raw->getRefCount(), 1);
    // detach() left the count at 1 with no holder, so the raw pointer is adopted; constructing a
    // SmartPtr from it would add a second reference and reset() would not destroy the object.
    a = adopt(raw);
    a.reset();
    EXPECT_EQ(journal.back(), "destroy a");
}

} // namespace
