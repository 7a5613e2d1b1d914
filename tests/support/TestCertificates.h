#pragma once
// Certificates for TLS tests, made with OpenSSL in a directory of the
// test's own: a test CA and server certificates issued by it, by another
// CA, or by themselves, valid or outside their dates, for any name.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kovrin::test {

// A server's certificate and key.
struct TlsFiles {
    std::string certificateFile; // PEM: the certificate, then its issuer's
    std::string keyFile;         // PEM
};

class TestCertificates {
public:
    // Makes the test CA in a fresh temporary directory.
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // The test CA's certificate, for SSL_CERT_FILE.
    const std::string& caFile() const;
    const std::string& directory() const;

    enum class Issuer { testCa, otherCa, self };
    struct Leaf {
        std::string file;               // base name in the directory, without extension
        std::vector<std::string> names; // subject alternative names: IPv4 texts or DNS names
        Issuer issuer = Issuer::testCa;
        // Validity relative to now.
        std::chrono::hours notBefore = std::chrono::hours(-24);
        std::chrono::hours notAfter = std::chrono::hours(24 * 30);
    };
    TlsFiles make(const Leaf& leaf);

    struct Keys;

private:
    std::unique_ptr<Keys> keys_;
};

} // namespace kovrin::test
