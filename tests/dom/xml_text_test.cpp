/*
 * Checks the three functions that write names, text and attribute values as XML to a stream. Each
 * test hands a table of inputs and expected outputs to expectWritten, which runs one writer over
 * it. The writers work on bytes, not characters: the two UTF-8 bytes of an accented letter come
 * out as two separate replacements.
 */
#include "dom/XmlText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

namespace {

using CMFPDOM_TolvicNet_R2::DOMString;

// The fields are std::string so that an input can hold a zero byte.
struct Case {
    std::string input;
    std::string expected;
};

using Writer = void (*)(std::ostream&, const DOMString&);

void expectWritten(Writer write, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        std::ostringstream out;
        write(out, DOMString(c.input));
        EXPECT_EQ(out.str(), c.expected) << c.input;
    }
}

using CMFPDOM_TolvicNet_R2::escapeAttributeValue;
using CMFPDOM_TolvicNet_R2::escapeText;
using CMFPDOM_TolvicNet_R2::writeName;

// A replaced byte becomes an underscore and its two hex digits: the space in "display name" gives
// _20. Digits, '-', '.' and '_' are replaced only in first place, so "1a" becomes "_31a" while
// "media-type.v2_x9" passes unchanged.
TEST(WriteName, ReplacesBytesThatCannotStandInAName) {
    expectWritten(writeName, {
                                 {"", ""},
                                 {"soap:Envelope", "soap:Envelope"},
                                 {"media-type.v2_x9", "media-type.v2_x9"},
                                 {"1a", "_31a"},
                                 {"_a", "_5fa"},
                                 {"-a", "_2da"},
                                 {".a", "_2ea"},
                                 {":a", ":a"},
                                 {"display name", "display_20name"},
                                 {"caf\xc3\xa9", "caf_c3_a9"},
                                 {std::string("a\0b", 3), "a_00b"},
                                 {"a<b>", "a_3cb_3e"},
                             });
}

// Had the hex digits left the stream in hexadecimal, 255 would come out as "ff".
TEST(WriteName, LeavesTheStreamFormatAlone) {
    std::ostringstream out;
    writeName(out, DOMString("9 x"));
    out << 255;
    EXPECT_EQ(out.str(), "_39_20x255");
}

// Bytes below 0x20 and from 0x80 up become two-digit hex references, while 0x7f and '>' pass as
// they are. Input that already looks escaped is escaped again, so "&lt;" reads back as those four
// characters.
TEST(EscapeText, EscapesMarkupControlAndHighBytes) {
    expectWritten(escapeText,
                  {
                      {"", ""},
                      {"a < b & c > d", "a &lt; b &amp; c > d"},
                      {"it's \"quoted\"", "it's \"quoted\""},
                      {"line\nbreak\ttab\r", "line&#x0a;break&#x09;tab&#x0d;"},
                      {"caf\xc3\xa9", "caf&#xc3;&#xa9;"},
                      {std::string("\0\x1f\x7f\x80\xff", 5), "&#x00;&#x1f;\x7f&#x80;&#xff;"},
                      {"&lt;", "&amp;lt;"},
                  });
}

// A value written this way belongs between apostrophes; within double quotes, an unescaped '"'
// would end it early.
TEST(EscapeAttributeValue, AlsoEscapesTheApostropheButNotTheDoubleQuote) {
    expectWritten(escapeAttributeValue, {
                                            {"it's", "it&apos;s"},
                                            {"say \"hi\"", "say \"hi\""},
                                            {"a<'&'>\n", "a&lt;&apos;&amp;&apos;>&#x0a;"},
                                        });
}

} // namespace
