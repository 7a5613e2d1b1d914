// Event sequences and error reports of the reader, through both its string
// and its standard-stream entries.

#include "sax/interfaces/IXMLReader.h"
#include "tests/sax/RecordingHandlers.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <sstream>
#include <vector>

namespace {

using namespace kovrin::test::sax;

// events is what RecordingContentHandler writes, joined by '|': <a {uri}local for a start with its
// attributes behind it, >a for an end, quotes around text, and doc< and doc> around the document.
// result is what parse returns, which can be true despite fatal errors.
struct Case {
    const char* name;
    std::string input;
    std::string events;
    int fatalErrors;
    bool result;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

// The same row must give the same events, counts and result whichever way the text enters the
// reader.
enum class Entry { String, Stream };

class ReaderEvents : public testing::TestWithParam<std::tuple<Case, Entry>> {};

// Runs one row through one entry with a new reader and new handlers, and compares only after parse
// has returned.
TEST_P(ReaderEvents, ReportsEventsAndErrors) {
    const auto& [c, entry] = GetParam();
    auto reader = sax::createXMLReader();
    auto content = boost::make_shared<RecordingContentHandler>();
    auto errors = boost::make_shared<CountingErrorHandler>();
    reader->setContentHandler(content);
    reader->setErrorHandler(errors);

    std::istringstream stream(c.input);
    const bool result =
        entry == Entry::String ? reader->parse(DOMString(c.input)) : reader->parse(stream);

    EXPECT_EQ(content->events, c.events);
    EXPECT_EQ(errors->fatalErrors, c.fatalErrors);
    // The reader reports its problems as fatal errors alone; no row expects the other two kinds.
    EXPECT_EQ(errors->errors + errors->warnings, 0);
    EXPECT_EQ(result, c.result);
}

// Must stay above the tables: objects in one source file are initialised in the order they are
// written, and a row of wellFormed is joined together from this string.
const std::string xmlUri = "http://www.w3.org/XML/1998/namespace";

// Rows that end with doc> and no report. Prefixes are resolved once the whole tag is read: p:b="1"
// before xmlns:p="u" still gets u, and of two declarations of p the later wins. A cut-short opener
// ends at the first '>', so <!-x>y leaves the text y. A mismatched end tag is passed on as an
// event without an error; it is the document loader that refuses it. A start tag whose name cannot
// be read ends the document there, so the <b/> after < = is never reported.
const Case wellFormed[] = {
    {"TextInElement", "<a>x</a>", "doc<|<a {}a|'x'|>a {}a|doc>", 0, true},
    {"EmptyElementTag", "<a/>", "doc<|<a {}a|>a {}a|doc>", 0, true},
    {"EmptyDocument", "", "doc<|doc>", 0, true},
    {"IndentationRuns", "<a>\n  <b/>\n</a>", "doc<|<a {}a|'\n  '|<b {}b|>b {}b|'\n'|>a {}a|doc>", 0,
     true},
    {"TextAroundAndBetweenTopLevel", " x<a/>y<b/>\n",
     "doc<|' x'|<a {}a|>a {}a|'y'|<b {}b|>b {}b|'\n'|doc>", 0, true},
    {"CommentSplitsText", "<a>x<!-- c -->y</a>", "doc<|<a {}a|'x'|'y'|>a {}a|doc>", 0, true},
    {"CommentHoldingGreaterThan", "<a>x<!-- a -> b -->y</a>", "doc<|<a {}a|'x'|'y'|>a {}a|doc>", 0,
     true},
    {"CommentHoldingDoubleDashes", "<a><!-- a -- b ---->y<!---->z</a>",
     "doc<|<a {}a|'y'|'z'|>a {}a|doc>", 0, true},
    // A section's '&' reaches the handler escaped, so decoding gives it back.
    {"CdataIsText", "<a><![CDATA[A4 <Plain> & &amp; ]] ]]]></a>",
     "doc<|<a {}a|'A4 <Plain> &amp; &amp;amp; ]] ]'|>a {}a|doc>", 0, true},
    {"CdataBetweenTexts", "<n>A4 <![CDATA[<Plain>]]> x</n>",
     "doc<|<n {}n|'A4 '|'<Plain>'|' x'|>n {}n|doc>", 0, true},
    {"EmptyCdataIsNoText", "<a><![CDATA[]]></a>", "doc<|<a {}a|>a {}a|doc>", 0, true},
    {"EachEndOnlyEndsItsOwnConstruct", "<a><![CDATA[-->]]><!-- ]]> --></a>",
     "doc<|<a {}a|'-->'|>a {}a|doc>", 0, true},
    {"OpenersCutShortEndAtFirstGreaterThan", "<a><!-x>y<![CDAT[z>w<!x]]>v</a>",
     "doc<|<a {}a|'y'|'w'|'v'|>a {}a|doc>", 0, true},
    {"DeclarationAndDoctypeSkipped",
     "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><!DOCTYPE a><a>\xE3\x81\x82</a>",
     "doc<|<a {}a|'\xE3\x81\x82'|>a {}a|doc>", 0, true},
    {"PrefixedElementAndAttributes", "<p:a xmlns:p=\"urn:p\" p:b=\"1\" c='2'/>",
     "doc<|<p:a {urn:p}a p{urn:p}b=1 {}c=2|>p:a {urn:p}a|doc>", 0, true},
    {"DefaultNamespaceSkipsAttributes", "<a xmlns=\"urn:d\"><b c=\"1\"/></a>",
     "doc<|<a {urn:d}a|<b {urn:d}b {}c=1|>b {urn:d}b|>a {urn:d}a|doc>", 0, true},
    {"DeclarationAfterAttributeApplies", "<a p:b=\"1\" xmlns:p=\"u\"/>",
     "doc<|<a {}a p{u}b=1|>a {}a|doc>", 0, true},
    {"LaterDeclarationReplaces", "<p:a xmlns:p=\"u1\" xmlns:p=\"u2\"/>",
     "doc<|<p:a {u2}a|>p:a {u2}a|doc>", 0, true},
    {"InnerDeclarationShadowsUntilItsEnd", "<p:a xmlns:p=\"u1\"><p:b xmlns:p=\"u2\"/><p:c/></p:a>",
     "doc<|<p:a {u1}a|<p:b {u2}b|>p:b {u2}b|<p:c {u1}c|>p:c {u1}c|>p:a {u1}a|doc>", 0, true},
    {"PrefixDeclaredAgainAfterItsElement", "<r><a xmlns:p=\"u1\"/><p:b xmlns:p=\"u2\"/></r>",
     "doc<|<r {}r|<a {}a|>a {}a|<p:b {u2}b|>p:b {u2}b|>r {}r|doc>", 0, true},
    {"XmlPrefixBoundWithoutDeclaration", "<xml:a xml:lang=\"ja\"><b xml:space='keep'/></xml:a>",
     "doc<|<xml:a {" + xmlUri + "}a xml{" + xmlUri + "}lang=ja|<b {}b xml{" + xmlUri +
         "}space=keep|>b {}b|>xml:a {" + xmlUri + "}a|doc>",
     0, true},
    {"SecondColonStaysInLocalName", "<a xmlns:p=\"u\" p:b:c=\"1\"/>",
     "doc<|<a {}a p{u}b:c=1|>a {}a|doc>", 0, true},
    {"ValuesAndTextUndecoded", "<a b=\"&amp;&#x41; <>'\">&lt;&#65;</a>",
     "doc<|<a {}a {}b=&amp;&#x41; <>'|'&lt;&#65;'|>a {}a|doc>", 0, true},
    {"PunctuationInNames", "<a&b.c-1 x#y=\"1\"/>",
     "doc<|<a&b.c-1 {}a&b.c-1 {}x#y=1|>a&b.c-1 {}a&b.c-1|doc>", 0, true},
    {"WhitespaceInsideTags", "< a\t><b / ></\r\n a >", "doc<|<a {}a|<b {}b|>b {}b|>a {}a|doc>", 0,
     true},
    {"ByteFFIsText", "<a>\xFF</a>", "doc<|<a {}a|'\xFF'|>a {}a|doc>", 0, true},
    {"MismatchedEndTagIsReported", "<a></b>", "doc<|<a {}a|>b {}b|doc>", 0, true},
    {"UnreadableStartTagNameEndsDocument", "<a/>< =<b/>", "doc<|<a {}a|>a {}a|doc>", 0, true},
    {"LoneLessThanEndsDocument", "<", "doc<|doc>", 0, true},
};

// The rows of the reader's failure table, under a handler that returns.
const Case failures[] = {
    {"EndTagAtTopLevel", "</a><b/>", "doc<|doc>", 1, true},
    {"EndTagWithoutName", "<a></>", "doc<|<a {}a", 2, false},
    {"EndTagPrefixUndeclared", "<a></p:a>", "doc<|<a {}a", 2, false},
    {"CommentWithoutEnd", "<!-- x", "doc<|doc>", 1, true},
    {"CommentWithoutEndHoldingGreaterThan", "<!-- a -> b", "doc<|doc>", 1, true},
    {"CdataWithoutEnd", "<a><![CDATA[x]]", "doc<|<a {}a", 2, false},
    {"CdataWithoutEndHoldingGreaterThan", "<a><![CDATA[x]>y", "doc<|<a {}a", 2, false},
    {"InstructionReachesGreaterThan", "<?xml ><a/>", "doc<|doc>", 1, true},
    {"InstructionReachesEnd", "<?xml", "doc<|doc>", 1, true},
    {"AttributeWithoutEquals", "<a b/>", "doc<|<a {}a|>a {}a|doc>", 1, true},
    {"AttributeValueNotQuoted", "<a b= c=\"1\"/>", "doc<|<a {}a", 3, false},
    {"AttributeValueMissing", "<a b= />", "doc<|<a {}a|>a {}a|doc>", 1, true},
    {"AttributeValueUnclosed", "<a b=\"1", "doc<|<a {}a", 4, false},
    {"AttributePrefixUndeclared", "<a p:b=\"1\"/>", "doc<|doc>", 1, true},
    {"XmlnsPrefixUndeclared", "<xmlns:a/>", "doc<|doc>", 1, true},
    {"ElementPrefixUndeclared", "<p:a/>", "doc<|doc>", 1, true},
    {"PrefixUndeclaredAfterItsElement", "<r><a xmlns:p=\"u\"/><p:b/></r>",
     "doc<|<r {}r|<a {}a|>a {}a", 2, false},
    {"TagNotClosed", "<a/ x>", "doc<|<a {}a|>a {}a|doc>", 1, true},
    {"NonAsciiByteEndsName", "<a\x80/>", "doc<|<a {}a", 2, false},
    {"ElementsLeftOpen", "<a><b>", "doc<|<a {}a|<b {}b", 1, false},
};

// The reader reuses one attribute list from tag to tag; a list the handler
// keeps must stay as it was handed over.
class KeepingContentHandler : public RecordingContentHandler {
public:
    // One entry per start tag, in document order; holding the shared pointers keeps the lists
    // alive after the call.
    std::vector<boost::shared_ptr<sax::IAttributes>> kept;

    void startElement(const DOMString& uri, const DOMString& localName, const DOMString& qName,
                      boost::shared_ptr<sax::IAttributes> attributes) override {
        // Copied before the call below, which moves the argument away and leaves it empty.
        kept.push_back(attributes);
        RecordingContentHandler::startElement(uri, localName, qName, std::move(attributes));
    }
};

// Each list is read only after the whole document was parsed. Had the reader refilled a list that
// is still held, r's entry would show the attributes of s or none at all.
TEST(ReaderAttributes, ListsKeptByTheHandlerStayIntact) {
    auto reader = sax::createXMLReader();
    auto content = boost::make_shared<KeepingContentHandler>();
    reader->setContentHandler(content);
    reader->setErrorHandler(boost::make_shared<CountingErrorHandler>());
    ASSERT_TRUE(reader->parse(DOMString("<r a='1'><s b='2' c='3'/><t/></r>")));
    // ASSERT, because the lines below index the vector.
    ASSERT_EQ(content->kept.size(), 3u);
    EXPECT_EQ(content->kept[0]->getValue(DOMString("a")), "1");
    EXPECT_EQ(content->kept[0]->getLength(), 1);
    EXPECT_EQ(content->kept[1]->getValue(DOMString("c")), "3");
    EXPECT_EQ(content->kept[1]->getLength(), 2);
    // t has no attributes, so anything left over from s would show here.
    EXPECT_EQ(content->kept[2]->getLength(), 0);
}

// Combine pairs each row with both entries, the entry changing fastest: test 0 is the first row as
// a string, test 1 the same row as a stream, test 2 the second row as a string.
INSTANTIATE_TEST_SUITE_P(WellFormed, ReaderEvents,
                         testing::Combine(testing::ValuesIn(wellFormed),
                                          testing::Values(Entry::String, Entry::Stream)));
// Here parse answers false just where an element was started and not ended, and doc> is then
// missing. That open element costs one more fatal error: </a> at top level gives one error and
// true, while <a></> gives two and false, one for the tag and one for the open a. Several open
// elements still count once, as in <a><b>.
INSTANTIATE_TEST_SUITE_P(Failures, ReaderEvents,
                         testing::Combine(testing::ValuesIn(failures),
                                          testing::Values(Entry::String, Entry::Stream)));

} // namespace
