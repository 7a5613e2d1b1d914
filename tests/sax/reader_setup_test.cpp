// The reader's handlers and its life across documents and errors.

#include "sax/interfaces/IXMLReader.h"
#include "tests/sax/RecordingHandlers.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace kovrin::test::sax;

// The two parses run before any handler is set, so they go through the handlers the reader was
// created with.
TEST(ReaderSetup, StartsWithDefaultHandlersAndTakesNewOnes) {
    auto reader = sax::createXMLReader();
    ASSERT_TRUE(reader->getContentHandler());
    ASSERT_TRUE(reader->getErrorHandler());
    // The defaults ignore errors: problems show only in the result.
    EXPECT_TRUE(reader->parse(DOMString("</x>")));
    // An element left open makes the result false, while the stray end tag before it does not.
    EXPECT_FALSE(reader->parse(DOMString("<a>")));

    auto content = boost::make_shared<RecordingContentHandler>();
    auto errors = boost::make_shared<CountingErrorHandler>();
    reader->setContentHandler(content);
    reader->setErrorHandler(errors);
    // Compares pointers: the reader hands back the very objects it was given.
    EXPECT_EQ(reader->getContentHandler(), content);
    EXPECT_EQ(reader->getErrorHandler(), errors);
}

// The first parse stops with p:a open and p declared. If the open element carried over, the second
// parse would answer false and lack doc>.
TEST(ReaderSetup, EachParseStartsFromTheBottomContext) {
    auto reader = sax::createXMLReader();
    auto content = boost::make_shared<RecordingContentHandler>();
    reader->setContentHandler(content);
    EXPECT_FALSE(reader->parse(DOMString("<p:a xmlns:p=\"u\">")));
    // The handler gathers events over all parses, so the first document's must go before the
    // comparison.
    content->events.clear();
    EXPECT_TRUE(reader->parse(DOMString("<a/>")));
    EXPECT_EQ(content->events, "doc<|<a {}a|>a {}a|doc>");
}

// Throws on every kind of report, so the first problem leaves parse at once.
class ThrowingErrorHandler : public sax::IErrorHandler {
public:
    void error(sax::SAXParseException e) override { throw e; }
    void fatalError(sax::SAXParseException e) override { throw e; }
    void warning(sax::SAXParseException e) override { throw e; }
};

// The missing '=' is found while the tag is still being read, before its start event, so only doc<
// was recorded. A handler that returns would let the reader go on and report a, then c.
TEST(ReaderSetup, ErrorHandlerExceptionEndsParse) {
    auto reader = sax::createXMLReader();
    auto content = boost::make_shared<RecordingContentHandler>();
    reader->setContentHandler(content);
    reader->setErrorHandler(boost::make_shared<ThrowingErrorHandler>());
    EXPECT_THROW(reader->parse(DOMString("<a b/><c/>")), sax::SAXParseException);
    EXPECT_EQ(content->events, "doc<");
}

} // namespace
