// TLS: every peer is verified against the trust store, and the switches
// pass over exactly the certificate faults they name. The test CA is
// trusted through OpenSSL's SSL_CERT_FILE.

#include "HttpTestSupport.h"

#include "http/InternetClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

using namespace httptest;
using namespace CMHTTP_TolvicNet;
using std::chrono::hours;

// Runs requests against one server that listens on a separate port for each kind of certificate,
// plus one port without TLS. SetUpTestSuite makes the certificates, points the trust store at the
// test CA and records the ports by certificate name; the HttpTls tests then pick a peer by that
// name and vary the two switches. The suite shares this state, and its tests only read it. The
// upload test stands apart, with a server and certificates of its own.
constexpr char host[] = "127.0.1.20";
constexpr char otherName[] = "127.0.1.21";
constexpr HRESULT ok = S_OK;
constexpr HRESULT dates = failure(ERROR_INTERNET_SEC_CERT_DATE_INVALID);
constexpr HRESULT name = failure(ERROR_INTERNET_SEC_CERT_CN_INVALID);
constexpr HRESULT authority = failure(ERROR_INTERNET_INVALID_CA);

class HttpTls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        certificates_ = new TestCertificates;
        // Has to be in place before the first request of the suite. SSL_CERT_DIR is cleared as
        // well, so that a directory from the environment cannot add further trusted authorities.
        setenv("SSL_CERT_FILE", certificates_->caFile().c_str(), 1);
        unsetenv("SSL_CERT_DIR");
        using Issuer = TestCertificates::Issuer;
        // The first field is also the key in ports_, so the table in the test below must use the
        // same names. The hours bound the validity relative to now: -48 to -24 ended a day ago, 24
        // to 48 starts tomorrow.
        const TestCertificates::Leaf leaves[] = {
            {"good", {host}},
            {"expired", {host}, Issuer::testCa, hours(-48), hours(-24)},
            {"not-yet-valid", {host}, Issuer::testCa, hours(24), hours(48)},
            {"wrong-name", {otherName, "printer.example"}},
            {"expired-wrong-name", {otherName}, Issuer::testCa, hours(-48), hours(-24)},
            {"self-signed", {host}, Issuer::self},
            {"other-ca", {host}, Issuer::otherCa},
        };
        std::vector<Listen> listens;
        for (const auto& leaf : leaves)
            listens.push_back({{host, 0}, certificates_->make(leaf)});
        // The listener without a certificate speaks plain HTTP. It has to stay last, because its
        // port is taken from bound.back() and the ports before it are matched to leaves by index.
        listens.push_back({{host, 0}, std::nullopt});
        server_ = new TestServer;
        server_->always(Reply::canned(200, "secret"));
        const std::vector<Endpoint> bound = server_->start(listens);
        for (std::size_t i = 0; i < std::size(leaves); ++i)
            ports_[leaves[i].file] = bound[i].port;
        plainPort_ = bound.back().port;
    }

    static void TearDownTestSuite() {
        // The server goes first, as it listens with files the certificates object made.
        delete server_;
        delete certificates_;
        unsetenv("SSL_CERT_FILE");
    }

    // The order matters: the test below reads the switches back as settings[2] and settings[3] for
    // its trace. The receive limit keeps a silent peer from hanging the suite.
    static Settings tls(const char* dateInvalid, const char* cnInvalid) {
        return {{"connection/access", "1"},
                {"ssl/secure", "1"},
                {"ssl/dateInvalid", dateInvalid},
                {"ssl/cnInvalid", cnInvalid},
                {"timeout/recvTimeout", "5000"}};
    }

    // Static because GoogleTest builds a new fixture object for each test, while the server and
    // its ports are to last for the whole suite.
    static TestCertificates* certificates_;
    static TestServer* server_;
    static std::map<std::string, std::uint16_t> ports_;
    static std::uint16_t plainPort_;
};

TestCertificates* HttpTls::certificates_ = nullptr;
TestServer* HttpTls::server_ = nullptr;
std::map<std::string, std::uint16_t> HttpTls::ports_;
std::uint16_t HttpTls::plainPort_ = 0;

TEST_F(HttpTls, SwitchesAcceptExactlyTheFaultsTheyName) {
    // One expected send result for each setting of the switches: neither, dateInvalid alone,
    // cnInvalid alone, both.
    struct Row {
        const char* certificate;
        HRESULT none, dateInvalid, cnInvalid, both;
    };
    // Expired and wrong name at once fails first on its dates, as either
    // of the two would be a fair answer.
    const Row rows[] = {
        {"good", ok, ok, ok, ok},
        {"expired", dates, ok, dates, ok},
        {"not-yet-valid", dates, ok, dates, ok},
        {"wrong-name", name, name, ok, ok},
        {"expired-wrong-name", dates, name, dates, ok},
        {"self-signed", authority, authority, ok, ok},
        {"other-ca", authority, authority, ok, ok},
    };
    for (const Row& row : rows) {
        const std::pair<Settings, HRESULT> columns[] = {{tls("0", "0"), row.none},
                                                        {tls("1", "0"), row.dateInvalid},
                                                        {tls("0", "1"), row.cnInvalid},
                                                        {tls("1", "1"), row.both}};
        for (const auto& [settings, expected] : columns) {
            SCOPED_TRACE(std::string(row.certificate) + " dateInvalid " + settings[2].second +
                         " cnInvalid " + settings[3].second);
            // at() throws on a name that has no listener, where operator[] would quietly add port
            // 0.
            const Exchange result = runExchange(settings, {host, ports_.at(row.certificate)});
            EXPECT_EQ(result.send, expected);
            // A refused peer must not get any of its body through to the caller.
            EXPECT_EQ(result.reply, expected == ok ? "secret" : "");
        }
    }
}

TEST_F(HttpTls, MismatchedProtocolsAnswerDefinedErrors) {
    // Both switches are on, so a certificate check cannot account for the error. Either of two
    // codes will do, but a time-out will not.
    const Exchange tlsToPlain = runExchange(tls("1", "1"), {host, plainPort_});
    EXPECT_TRUE(tlsToPlain.send == failure(ERROR_INTERNET_SECURITY_CHANNEL_ERROR) ||
                tlsToPlain.send == failure(ERROR_HTTP_INVALID_SERVER_RESPONSE))
        << std::hex << tlsToPlain.send;
    // The reverse case: without ssl/secure the client sends plain HTTP to a port that expects a
    // TLS handshake.
    const Exchange plainToTls = runExchange(
        {{"connection/access", "1"}, {"timeout/recvTimeout", "5000"}}, {host, ports_.at("good")});
    EXPECT_TRUE(plainToTls.send == failure(ERROR_INTERNET_SECURITY_CHANNEL_ERROR) ||
                plainToTls.send == failure(ERROR_HTTP_INVALID_SERVER_RESPONSE))
        << std::hex << plainToTls.send;
}

// libcurl writes to the socket itself; a peer that goes away while a
// TLS body is still being sent must not end the process with SIGPIPE.
TEST(HttpTlsUpload, APeerThatResetsDuringTheUploadAnswersAnError) {
    TestCertificates certificates;
    TestServer server;
    const Endpoint endpoint =
        server.start({{{host, 0}, certificates.make({"upload", {host}})}}).front();
    // The body of 16 MiB is far over this 1024-byte threshold, so the reset comes while most of it
    // is still unsent.
    server.resetRequestsOver(1024);
    Request request;
    request.body.assign(16 * 1024 * 1024, 'u');
    // SSL_CERT_FILE is not set to this test's own CA, so its issuer is unknown here; cnInvalid
    // lets the handshake pass, and the upload is reached.
    const Exchange result = runExchange({{"connection/access", "1"},
                                         {"ssl/secure", "1"},
                                         {"ssl/cnInvalid", "1"},
                                         {"timeout/recvTimeout", "5000"}},
                                        endpoint, request);
    EXPECT_EQ(result.send, failure(ERROR_INTERNET_CONNECTION_RESET));
}

} // namespace
