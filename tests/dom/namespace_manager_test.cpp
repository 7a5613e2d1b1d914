/*
 * Checks the namespace manager, which maps prefixes to URIs, and declareNamespace, which writes an
 * xmlns attribute when the scope it is given does not bind the prefix to that URI. When nothing
 * has to be written, the same scope comes back; otherwise the result is a new manager with the old
 * bindings and the new one, and the scope passed in stays as it was. Most bindings are read back
 * through uriOf, and a mock manager records the order in which bindings are copied.
 */
#include "dom/CNamespaceManager.h"
#include "dom/NamespaceDeclaration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
namespace impl = CMFPDOM_TolvicNet_R2;

// A default-constructed DOMString names the same prefix as "": removing it unbinds what uriOf(m,
// "") reads.
const DOMString none;

// Goes by the status, not the text, to tell a prefix bound to the empty URI, which gives "", from
// one with no binding, which gives "unbound". getNamespaceURI cannot show this, as it answers an
// empty string for an unbound prefix too.
std::string uriOf(INamespaceManager& m, const char* prefix) {
    DOMString uri("untouched");
    const HRESULT hr = m.lookupNamespaceURI(DOMString(prefix), uri);
    return hr == S_OK ? uri.str() : "unbound";
}

TEST(NamespaceManager, StartsWithTheEmptyPrefixBoundToTheEmptyUri) {
    SmartPtr<INamespaceManager> m = impl::createNamespaceManager();
    EXPECT_EQ(m->getRefCount(), 1);
    EXPECT_EQ(uriOf(*m, ""), "");

    DOMString uri("untouched");
    EXPECT_EQ(m->lookupNamespaceURI(DOMString("p"), uri), E_FAIL);
    // A failed lookup leaves the out parameter alone, so a caller must check the status before
    // using it.
    EXPECT_EQ(uri, std::string("untouched"));
    EXPECT_EQ(m->getNamespaceURI(DOMString("p")), std::string());
}

TEST(NamespaceManager, AddOverwritesAndRemoveUnbinds) {
    SmartPtr<INamespaceManager> m = impl::createNamespaceManager();
    m->addNamespace(DOMString("p"), DOMString("urn:1"));
    m->addNamespace(DOMString("p"), DOMString("urn:2"));
    EXPECT_EQ(m->getNamespaceURI(DOMString("p")), std::string("urn:2"));
    // Prefixes are compared with regard to case: "p" is bound here, "P" is not.
    EXPECT_EQ(uriOf(*m, "P"), "unbound");

    m->removeNamespace(DOMString("p"));
    // The empty prefix can be unbound like another one, and removing a prefix that has no binding
    // does nothing.
    m->removeNamespace(none);
    m->removeNamespace(DOMString("never bound"));
    EXPECT_EQ(uriOf(*m, "p"), "unbound");
    EXPECT_EQ(uriOf(*m, ""), "unbound");
}

TEST(NamespaceManager, CopyAddsEveryBindingToTheTargetSourceWinning) {
    SmartPtr<INamespaceManager> source = impl::createNamespaceManager();
    source->addNamespace(DOMString("p"), DOMString("urn:2"));
    source->addNamespace(DOMString("q"), DOMString("urn:q"));
    SmartPtr<INamespaceManager> target = impl::createNamespaceManager();
    target->addNamespace(none, DOMString("urn:default"));
    target->addNamespace(DOMString("p"), DOMString("urn:1"));
    target->addNamespace(DOMString("r"), DOMString("urn:r"));

    EXPECT_EQ(source->copyNamespaces(target), S_OK);
    // The source was born with the empty prefix bound to the empty URI. That binding is copied as
    // well and replaces urn:default.
    EXPECT_EQ(uriOf(*target, ""), "");
    EXPECT_EQ(uriOf(*target, "p"), "urn:2");
    EXPECT_EQ(uriOf(*target, "q"), "urn:q");
    EXPECT_EQ(uriOf(*target, "r"), "urn:r");
    EXPECT_EQ(uriOf(*source, "r"), "unbound");
}

// Supplies the reference counting from the library's own base classes, so that a SmartPtr can hold
// the mock, and mocks the manager's methods.
class RecordingManager : public impl::CNodeWrapper<INamespaceManager, impl::CRefCounter> {
public:
    MOCK_METHOD(void, addNamespace, (const DOMString&, const DOMString&), (override));
    MOCK_METHOD(void, removeNamespace, (const DOMString&), (override));
    MOCK_METHOD(DOMString, getNamespaceURI, (const DOMString&), (override));
    MOCK_METHOD(HRESULT, lookupNamespaceURI, (const DOMString&, DOMString&), (override));
    MOCK_METHOD(HRESULT, copyNamespaces, (SmartPtr<INamespaceManager>), (override));
};

TEST(NamespaceManager, CopyWithoutATargetFails) {
    SmartPtr<INamespaceManager> source = impl::createNamespaceManager();
    EXPECT_EQ(source->copyNamespaces(nullptr), E_FAIL);
}

TEST(NamespaceManager, CopyVisitsThePrefixesInAscendingByteOrder) {
    SmartPtr<INamespaceManager> source = impl::createNamespaceManager();
    // Added out of order on purpose. The first byte of the last name in the expected order is
    // 0xC3, which sorts after the ASCII letters only if bytes are compared as unsigned values.
    for (const char* prefix : {"b", "\xc3\xa9", "B", "a"})
        source->addNamespace(DOMString(prefix), DOMString(std::string("urn:") + prefix));
    // The raw pointer is kept because EXPECT_CALL needs the mock's own type; target holds the
    // object.
    auto* recorder = new RecordingManager;
    SmartPtr<INamespaceManager> target(recorder, false);

    ::testing::InSequence inOrder;
    // The first expected call is the binding the source starts with, the empty prefix to the empty
    // URI, hence the test of the first byte below. Under InSequence a swapped pair of calls fails
    // the test.
    for (const char* prefix : {"", "B", "a", "b", "\xc3\xa9"})
        EXPECT_CALL(*recorder,
                    addNamespace(DOMString(prefix),
                                 DOMString(*prefix ? std::string("urn:") + prefix : "")));
    source->copyNamespaces(target);
}

// The prefix and URI to declare, and the exact text expected in the stream, with the blank that
// parts it from what comes before in a start tag.
struct Declaration {
    const char* prefix;
    std::string uri;
    std::string written;
};

TEST(DeclareNamespace, WritesOnlyWhatTheScopeDoesNotBindYet) {
    // The scope binds "" to "" and p to urn:p, so the first two cases write nothing. An unbound q
    // differs from a q bound to the empty URI and is written; the blank at the end of "urn:p "
    // makes it another URI.
    const Declaration cases[] = {
        {"", "", ""},
        {"p", "urn:p", ""},
        {"", "urn:d", " xmlns='urn:d'"},
        {"p", "urn:other", " xmlns:p='urn:other'"},
        {"q", "", " xmlns:q=''"},
        {"q", "urn:q", " xmlns:q='urn:q'"},
        {"p", "urn:p ", " xmlns:p='urn:p '"},
    };
    for (const Declaration& c : cases) {
        SmartPtr<INamespaceManager> scope = impl::createNamespaceManager();
        scope->addNamespace(DOMString("p"), DOMString("urn:p"));
        std::ostringstream out;
        SmartPtr<INamespaceManager> declared =
            impl::declareNamespace(out, scope, DOMString(c.prefix), DOMString(c.uri));
        EXPECT_EQ(out.str(), c.written) << c.prefix << " " << c.uri;
        EXPECT_EQ(uriOf(*declared, c.prefix), c.uri);
        // Pointer equality: the very same manager comes back exactly when nothing was written.
        EXPECT_EQ(declared == scope, c.written.empty());
        // The scope handed in keeps its bindings; the new one has them too.
        EXPECT_EQ(uriOf(*scope, "p"), "urn:p");
        EXPECT_EQ(uriOf(*scope, "q"), "unbound");
        // The cases for p may rebind it, so only the others can expect the inherited urn:p.
        if (*c.prefix != 'p') {
            EXPECT_EQ(uriOf(*declared, "p"), "urn:p");
        }
    }
}

TEST(DeclareNamespace, GivesTheEmptyPrefixBackToANewScope) {
    SmartPtr<INamespaceManager> scope = impl::createNamespaceManager();
    // The old scope now has no entry for the empty prefix to carry over, so the new manager keeps
    // the binding it is born with.
    scope->removeNamespace(none);
    std::ostringstream out;
    SmartPtr<INamespaceManager> declared =
        impl::declareNamespace(out, scope, DOMString("p"), DOMString("urn:p"));
    EXPECT_EQ(uriOf(*declared, ""), "");
    EXPECT_EQ(uriOf(*scope, ""), "unbound");
}

TEST(DeclareNamespace, WithoutAScopeStartsFromAFreshOne) {
    const Declaration cases[] = {
        {"", "", ""},
        {"", "urn:d", " xmlns='urn:d'"},
        {"p", "urn:p", " xmlns:p='urn:p'"},
    };
    for (const Declaration& c : cases) {
        std::ostringstream out;
        SmartPtr<INamespaceManager> declared =
            impl::declareNamespace(out, nullptr, DOMString(c.prefix), DOMString(c.uri));
        EXPECT_EQ(out.str(), c.written) << c.prefix;
        // Even when nothing is written, as in the first case, a null scope must yield a usable
        // manager.
        ASSERT_TRUE(declared);
        EXPECT_EQ(uriOf(*declared, c.prefix), c.uri);
        EXPECT_EQ(uriOf(*declared, "q"), "unbound");
    }
}

TEST(DeclareNamespace, KeepsTheDeclarationWellFormed) {
    // The length 7 keeps the zero byte and the b after it in the string; the written value ends
    // before the zero. A name cannot start with a digit, so the 1 of "1p" becomes an underscore
    // and its hex code 31.
    const Declaration cases[] = {
        {"p", std::string("urn:a\0b", 7), " xmlns:p='urn:a'"},
        {"p", "urn:it's&<", " xmlns:p='urn:it&apos;s&amp;&lt;'"},
        {"p", "urn:\"q\">", " xmlns:p='urn:\"q\">'"},
        // A parser would read a raw tab or line break in a value as a blank.
        {"p", "urn:a\tb\nc\rd", " xmlns:p='urn:a&#x09;b&#x0a;c&#x0d;d'"},
        // A reference would stand for a code point, not for the byte.
        {"p", "urn:\xE3\x81\x82\xFF", " xmlns:p='urn:\xE3\x81\x82\xFF'"},
        {"1p", "urn:p", " xmlns:_31p='urn:p'"},
    };
    for (const Declaration& c : cases) {
        std::ostringstream out;
        SmartPtr<INamespaceManager> declared = impl::declareNamespace(
            out, impl::createNamespaceManager(), DOMString(c.prefix), DOMString(c.uri));
        EXPECT_EQ(out.str(), c.written);
        // The scope is keyed by the prefix and URI as given, not by their written forms: 1p is
        // found as 1p, and the URI keeps all 7 bytes.
        EXPECT_EQ(uriOf(*declared, c.prefix), c.uri);
    }
}

} // namespace
