// TLS: every peer is verified against the trust store, and the switches
// pass over exactly the certificate faults they name. The test CA is
// trusted through OpenSSL's SSL_CERT_FILE.

#include "CertificateFaults.h"
#include "HttpTestSupport.h"

#include "http/InternetClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

using namespace httptest;
using namespace CMHTTP_TolvicNet;

constexpr char host[] = "127.0.1.20";
// Goes only into the certificates; every server here listens on host.
constexpr char otherName[] = "127.0.1.21";

class HttpTls : public ::testing::Test {
protected:
    // One server with a port for each certificate serves the whole suite. The trust variables are
    // set before any exchange, and SSL_CERT_DIR is cleared so that it cannot add other CAs.
    static void SetUpTestSuite() {
        certificates_ = new TestCertificates;
        setenv("SSL_CERT_FILE", certificates_->caFile().c_str(), 1);
        unsetenv("SSL_CERT_DIR");
        const auto leaves = faultyCertificates(host, otherName);
        std::vector<Listen> listens;
        for (const auto& leaf : leaves)
            listens.push_back({{host, 0}, certificates_->make(leaf)});
        // The last listener has no certificate and speaks plain HTTP. It must stay last: the loop
        // below pairs leaves with ports by index, and plainPort_ takes the final one.
        listens.push_back({{host, 0}, std::nullopt});
        server_ = new TestServer;
        server_->always(Reply::canned(200, "secret"));
        const std::vector<Endpoint> bound = server_->start(listens);
        for (std::size_t i = 0; i < leaves.size(); ++i)
            ports_[leaves[i].file] = bound[i].port;
        plainPort_ = bound.back().port;
    }

    static void TearDownTestSuite() {
        delete server_;
        delete certificates_;
        unsetenv("SSL_CERT_FILE");
    }

    static TestCertificates* certificates_;
    static TestServer* server_;
    // Keyed by the certificate's file name, the same text that the answer rows carry; port 0 in
    // the listen list lets the system choose the numbers.
    static std::map<std::string, std::uint16_t> ports_;
    static std::uint16_t plainPort_;
};

TestCertificates* HttpTls::certificates_ = nullptr;
TestServer* HttpTls::server_ = nullptr;
std::map<std::string, std::uint16_t> HttpTls::ports_;
std::uint16_t HttpTls::plainPort_ = 0;

TEST_F(HttpTls, SwitchesAcceptExactlyTheFaultsTheyName) {
    const auto columns = switchColumns();
    for (const CertificateAnswers& row : certificateAnswers()) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const Settings& settings = columns[column];
            // Positions 2 and 3 must remain the date and name switches in switchColumns(), or the
            // trace names the wrong settings.
            SCOPED_TRACE(std::string(row.certificate) + " dateInvalid " + settings[2].second +
                         " cnInvalid " + settings[3].second);
            // Answers are matched to columns by position, so both tables must keep the same order.
            const HRESULT expected = row.answers[column];
            const Exchange result = runExchange(settings, {host, ports_.at(row.certificate)});
            EXPECT_EQ(result.send, expected);
            // A refused peer must yield none of its body, not just an error code.
            EXPECT_EQ(result.reply, expected == S_OK ? "secret" : "");
        }
    }
}

TEST_F(HttpTls, MismatchedProtocolsAnswerDefinedErrors) {
    // Either of two errors is accepted, since the mismatch may be noticed in the TLS layer or
    // while reading the reply.
    const Exchange tlsToPlain = runExchange(tlsSwitches("1", "1"), {host, plainPort_});
    EXPECT_TRUE(tlsToPlain.send == failure(ERROR_INTERNET_SECURITY_CHANNEL_ERROR) ||
                tlsToPlain.send == failure(ERROR_HTTP_INVALID_SERVER_RESPONSE))
        << std::hex << tlsToPlain.send;
    // No ssl/secure here, so plain HTTP goes to a TLS port. The time-out bounds the wait should
    // the peer just keep listening for more bytes.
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
    // Set before the exchange. The 16 MiB body is far over the 1024 limit, so the reset comes
    // while most of it is still unsent.
    server.resetRequestsOver(1024);
    Request request;
    request.body.assign(16 * 1024 * 1024, 'u');
    const Exchange result = runExchange({{"connection/access", "1"},
                                         {"ssl/secure", "1"},
                                         {"ssl/cnInvalid", "1"},
                                         {"timeout/recvTimeout", "5000"}},
                                        endpoint, request);
    // Getting here at all shows that SIGPIPE did not end the process; the code must also be the
    // reset, not a time-out.
    EXPECT_EQ(result.send, failure(ERROR_INTERNET_CONNECTION_RESET));
}

} // namespace
