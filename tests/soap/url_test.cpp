/*
 * Runs tables of URL texts through parseUrl and checks the outcome. Accepted texts are compared
 * part by part with the expected scheme, host, port and path; the refused ones, and one holding a
 * zero byte, must give a result that tests false. User information, query and fragment may stand
 * in an accepted text but show up in none of the compared parts.
 */
#include "soap/Url.h"

#include <gtest/gtest.h>

namespace {

using CMSoap_TolvicNat_R2::parseUrl;

struct Accepted {
    const char* text;
    const char* scheme;
    const char* host;
    std::uint16_t port;
    const char* path;
};

TEST(Url, KeepsSchemeHostPortAndPath) {
    const Accepted cases[] = {
        {"http://192.168.1.20/tolvic-mfp-srv", "http", "192.168.1.20", 0, "/tolvic-mfp-srv"},
        {"https://printer.example.com", "https", "printer.example.com", 0, ""},
        {"http://printer:8080/rezaz-service", "http", "printer", 8080, "/rezaz-service"},
        {"HTTP://Printer/", "HTTP", "Printer", 0, "/"},
        {"svn+ssh.x-1://h/", "svn+ssh.x-1", "h", 0, "/"},
        {"http://h/a/b?x=1&y=/2#top", "http", "h", 0, "/a/b"},
        {"http://h?q", "http", "h", 0, ""},
        {"http://h#f", "http", "h", 0, ""},
        {"http://user:p%41ss;x=1@h:81/", "http", "h", 81, "/"},
        {"http://h/a%20b;type=x/c;p;q/@:&=+$,-_.!~*'()", "http", "h", 0,
         "/a%20b;type=x/c;p;q/@:&=+$,-_.!~*'()"},
        {"http://h:65535", "http", "h", 65535, ""},
        {"http://h:000080/", "http", "h", 80, "/"},
        {"http://h:/", "http", "h", 0, "/"},
        {"http://www.x-y.example.com./", "http", "www.x-y.example.com.", 0, "/"},
        {"http://1.2.3.4a.com/", "http", "1.2.3.4a.com", 0, "/"},
        {"http://999.0.0.01/", "http", "999.0.0.01", 0, "/"},
        {"http://a--b.c/", "http", "a--b.c", 0, "/"},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = parseUrl(c.text);
        // Asserted, not merely expected, because the lines below dereference url; the first
        // refused text ends the test and leaves later rows unchecked.
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
    }
}

TEST(Url, RefusesTextThatIsNotAWholeServerUrl) {
    const char* const cases[] = {
        "",
        "http:",
        "http:/h/",
        "http:h",
        "//h/",
        "1http://h/",
        "ht tp://h/",
        "http://",
        "http:///path",
        "http://user@/path",
        "http://:80/",
        "http://h:65536/",
        // would wrap around to port 80 in 16 bits
        "http://h:65616/",
        "http://h:99999999999999999999/",
        "http://h:8o/",
        "http://[::1]/",
        "http://[::1]:80/",
        "http://-h/",
        "http://h-/",
        "http://a.1/",
        "http://1.2.3/",
        "http://1.2.3.4.5/",
        "http://h..com/",
        "http://h/a b",
        "http://h/%zz",
        "http://h/%4",
        "http://h/x\n",
        "http://h/\"",
        "http://h/#a#b",
        "http://h/?a{b}",
        "http://h/ ",
        "http://h\xc3\xa9/",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseUrl(text));
    }
}

TEST(Url, StopsAtAnEmbeddedZeroByte) {
    using namespace std::string_literals;
    EXPECT_FALSE(parseUrl("http://h/\0x"s));
}

} // namespace
