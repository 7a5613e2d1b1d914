// The platform layer under the sessions: how it hands out a body, what its
// options mean, and the texts the sessions turn into its settings.

#include "TestServer.h"

#include "http/InternetClient.h"
#include "http/ProxyBypass.h"
#include "http/TimeoutText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace CMHTTP_TolvicNet;
using namespace kovrin::test;

std::unique_ptr<CHttpFile> openRequest(CInternetSession& session, std::uint16_t port,
                                       std::uint32_t flags = 0) {
    const std::unique_ptr<CHttpConnection> connection =
        session.GetHttpConnection("127.0.1.2", 0, port);
    return connection->OpenRequest("POST", "/", 1, "HTTP/1.1", flags);
}

TEST(InternetClient, ReadHandsTheBodyInFullPiecesUntilItsEnd) {
    TestServer server;
    const auto endpoint = server.start("127.0.1.2");
    server.enqueue(Reply::canned(200, std::string(2500, 'b')));
    // A body that pauses in the middle of a piece still fills it.
    server.enqueue(Reply::canned(200, std::string(2500, 'b'))
                       .stallInBody(1500, std::chrono::milliseconds(50)));
    CInternetSession session("http session", 1, INTERNET_OPEN_TYPE_DIRECT, "", "", 0);
    // One pass for each queued reply; the second pauses at byte 1500, halfway through the second
    // piece, and must still give the same sizes.
    for (int i = 0; i < 2; ++i) {
        const std::unique_ptr<CHttpFile> request = openRequest(session, endpoint.port);
        request->SendRequest("", "x");
        std::vector<std::size_t> pieces;
        char buffer[1000];
        // The bound of ten turns a Read that keeps returning data into a failed comparison instead
        // of an endless loop.
        for (int reads = 0; reads < 10; ++reads) {
            pieces.push_back(request->Read(buffer, sizeof buffer));
            if (pieces.back() == 0)
                break;
        }
        // The final 0 is recorded as well, so the end mark is part of what is checked: 2500 bytes
        // come as 1000, 1000, 500, then 0.
        EXPECT_EQ(pieces, (std::vector<std::size_t>{1000, 1000, 500, 0}));
    }
}

TEST(InternetClient, OptionsHoldFiniteDefaultsAndSecurityFlagsOnlyAdd) {
    CInternetSession session("http session", 1, INTERNET_OPEN_TYPE_DIRECT, "", "", 0);
    // Nothing is sent, so port 9 needs no listener.
    const std::unique_ptr<CHttpFile> request =
        openRequest(session, 9, INTERNET_FLAG_SECURE | INTERNET_FLAG_IGNORE_CERT_CN_INVALID);
    std::uint32_t value = 0;
    ASSERT_TRUE(request->QueryOption(INTERNET_OPTION_CONNECT_TIMEOUT, value));
    EXPECT_EQ(value, 60000u);
    ASSERT_TRUE(request->QueryOption(INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, value));
    EXPECT_EQ(value, 30000u);
    ASSERT_TRUE(request->QueryOption(INTERNET_OPTION_SECURITY_FLAGS, value));
    // The open flag for the name check is translated into its security flag, while
    // INTERNET_FLAG_SECURE leaves no bit here.
    EXPECT_EQ(value, SECURITY_FLAG_IGNORE_CERT_CN_INVALID);
    // Setting the unknown-authority flag alone keeps the name flag.
    request->SetOption(INTERNET_OPTION_SECURITY_FLAGS, SECURITY_FLAG_IGNORE_UNKNOWN_CA);
    ASSERT_TRUE(request->QueryOption(INTERNET_OPTION_SECURITY_FLAGS, value));
    EXPECT_EQ(value, SECURITY_FLAG_IGNORE_CERT_CN_INVALID | SECURITY_FLAG_IGNORE_UNKNOWN_CA);
}

TEST(TimeoutText, ReadsAsThePlatformsAtolSaturatedToThirtyTwoBits) {
    // Leading blanks and one sign are accepted and reading stops at the first other character, so
    // "  42ms" gives 42 and "- 7" gives 0. Negative numbers keep their 32-bit pattern: -1 becomes
    // 0xFFFFFFFF. Values out of range stay at the nearest limit, 2147483647 or 0x80000000.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"", 0},
        {"5000", 5000},
        {"abc", 0},
        {"  42ms", 42},
        {"+7", 7},
        {"- 7", 0},
        {"-1", 0xFFFFFFFFu},
        {"2147483647", 2147483647u},
        {"2147483648", 2147483647u},
        {"99999999999999999999999", 2147483647u},
        {"-2147483648", 0x80000000u},
        {"-99999999999999999999999", 0x80000000u},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(timeoutFromText(rezaz_GrendTolvicNet_R1::DOMString(text)), expected) << text;
}

TEST(ProxyBypass, MatchesWinInetListEntries) {
    struct Case {
        const char* list;
        const char* host;
        bool bypasses;
    };
    const Case cases[] = {
        {"", "printer", false},
        {"<local>", "printer", true},
        {"<local>", "192.168.1.20", false},
        {"10.0.0.1;192.168.1.20", "192.168.1.20", true},
        {"10.0.0.1 192.168.1.*", "192.168.1.20", true},
        {"*.office.example", "MFP.Office.Example", true},
        {"*.office.example", "office.example", false},
        {"192.168.1.2", "192.168.1.20", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bypassesProxy(c.list, c.host), c.bypasses) << c.list << " / " << c.host;
}

} // namespace
