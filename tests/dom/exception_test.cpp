/*
 * Pins down the exceptions of the object model: the numeric codes, the texts and the types they
 * can be caught as. A code is fixed by the template argument of DOMException and read back through
 * IDOMException, whose text is the same whatever the code. SessionConstructionError can also be
 * caught as std::bad_alloc, so its text depends on the base the handler names.
 */
#include "dom/interfaces/DOMException.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace rezaz_GrendTolvicNet_R1;

TEST(DOMException, CarriesItsCodeAndNoText) {
    try {
        throw DOMException<DOM_E_NOT_FOUND>();
    } catch (const IDOMException& e) {
        // HRESULT is signed, so the code is cast before it is compared with the unsigned literal.
        EXPECT_EQ(static_cast<std::uint32_t>(e.getCode()), 0x80048108u);
        EXPECT_STREQ(e.what(), "Unknown exception");
    }
}

TEST(DOMException, CodesHaveTheirValues) {
    // The bits are written out as numbers so that a changed constant fails here rather than in
    // callers that compare raw values.
    const std::pair<HRESULT, std::uint32_t> codes[] = {{DOM_E_HIERARCHY_REQUEST, 0x80048103u},
                                                       {DOM_E_NO_MODIFICATION_ALLOWED, 0x80048107u},
                                                       {DOM_E_NOT_FOUND, 0x80048108u},
                                                       {DOM_E_INUSE_ATTRIBUTE, 0x8004810Au},
                                                       {XPATH_E_NOT_CONSUMED, 0x80048202u},
                                                       {DOM_E_NAMESPACE, 0x80048203u},
                                                       {E_SESSION_CONSTRUCTION, 0x80048204u},
                                                       {DOM_E_NOT_INTEGER, 0x80048207u},
                                                       {SOAP_E_EMPTY_ENVELOPE, 0x80048208u},
                                                       {E_NOTIMPL, 0x80004001u},
                                                       {E_FAIL, 0x80004005u},
                                                       {E_OUTOFMEMORY, 0x8007000Eu}};
    for (const auto& [code, bits] : codes) {
        EXPECT_LT(code, 0) << std::hex << bits; // failures are negative 32-bit values
        EXPECT_EQ(static_cast<std::uint32_t>(code), bits);
    }
}

TEST(ExComplex2, EachBaseCatchesWithItsOwnText) {
    // A throw is taken by the first handler that fits, so each base gets a throw of its own.
    try {
        throw SessionConstructionError();
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
    try {
        throw SessionConstructionError();
    } catch (const IDOMException& e) {
        EXPECT_EQ(e.getCode(), E_SESSION_CONSTRUCTION);
        EXPECT_STREQ(e.what(), "Unknown exception");
    }
    try {
        throw SessionConstructionError();
    } catch (const DOMException<E_SESSION_CONSTRUCTION>& e) {
        // The concrete template type is a base as well, so code that waits for this one error can
        // name it directly.
        EXPECT_EQ(e.getCode(), E_SESSION_CONSTRUCTION);
    }
}

} // namespace
