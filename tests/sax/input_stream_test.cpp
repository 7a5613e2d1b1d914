// Mark and reset rules of the two input streams.

#include "sax/IstreamInputStream.h"
#include "sax/StringInputStream.h"
#include "sax/interfaces/SAXException.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using CMFPDOM_TolvicNet_R2::IstreamInputStream;
using CMFPDOM_TolvicNet_R2::StringInputStream;
using rezaz_GrendTolvicNet_R1::DOMString;
using rezaz_GrendTolvicNet_R1::sax::SAXIOException;

// A limit of -1 goes with no limit at all: mark(0) still allows a reset after the whole text was
// read. The byte FF must come back as 255, since as a signed char it would be -1 and look like the
// end.
TEST(StringInputStream, ReadsBytesAsUnsignedAndResetsAnyDistance) {
    // Split in two because b is a hexadecimal digit: in one literal, \xFFb would be read as a
    // single escape.
    const DOMString text("a\xFF"
                         "b");
    StringInputStream in(text);
    EXPECT_EQ(in.markLimit(), -1);
    in.mark(0);
    EXPECT_EQ(in.read(), 'a');
    EXPECT_EQ(in.read(), 255);
    EXPECT_EQ(in.read(), 'b');
    EXPECT_EQ(in.read(), -1);
    in.reset();
    EXPECT_EQ(in.read(), 'a');
}

TEST(StringInputStream, BlockReadCopiesWhatIsLeft) {
    const DOMString text("abcde");
    StringInputStream in(text);
    char buffer[8] = {};
    EXPECT_EQ(in.read(buffer, 2), 2);
    // Asks for more than is left and gets the three remaining bytes; only a read that finds
    // nothing answers -1.
    EXPECT_EQ(in.read(buffer, 8), 3);
    EXPECT_EQ(std::string(buffer, 3), "cde");
    EXPECT_EQ(in.read(buffer, 8), -1);
}

TEST(IstreamInputStream, PushesBackOneByte) {
    std::istringstream source("ab");
    IstreamInputStream in(source);
    EXPECT_EQ(in.markLimit(), 1);
    in.mark(1);
    EXPECT_EQ(in.read(), 'a');
    in.reset();
    EXPECT_EQ(in.read(), 'a');
    EXPECT_EQ(in.read(), 'b');
}

// Two ways past the limit of one byte: asking for it in mark, and reading two bytes after mark(1),
// which makes the reset throw.
TEST(IstreamInputStream, RefusesToGoBackFurther) {
    std::istringstream source("ab");
    IstreamInputStream in(source);
    EXPECT_THROW(in.mark(2), SAXIOException);
    in.mark(1);
    in.read();
    in.read();
    EXPECT_THROW(in.reset(), SAXIOException);
}

// The mark lies behind the last byte, so the reset has nothing to give back and must not bring 'a'
// again.
TEST(IstreamInputStream, StaysAtItsEndAfterReset) {
    std::istringstream source("a");
    IstreamInputStream in(source);
    EXPECT_EQ(in.read(), 'a');
    in.mark(1);
    EXPECT_EQ(in.read(), -1);
    in.reset();
    EXPECT_EQ(in.read(), -1);
    char buffer[4];
    EXPECT_EQ(in.read(buffer, 4), -1);
}

// A short block read puts the standard stream into a failed state, yet the three bytes it did
// deliver must be counted.
TEST(IstreamInputStream, BlockReadAnswersWhatItExtracted) {
    std::istringstream source("abc");
    IstreamInputStream in(source);
    char buffer[8] = {};
    EXPECT_EQ(in.read(buffer, 8), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(in.read(buffer, 8), -1);
}

} // namespace
