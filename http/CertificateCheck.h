#pragma once
// Verification of a TLS peer's certificate chain with OpenSSL: every peer
// is verified against the trust store, and only the errors that a
// request's switches allow are passed over.

#include <cstdint>
#include <string>

namespace CMHTTP_TolvicNet {

struct CertificateCheck {
    // The SECURITY_FLAG_IGNORE_... bits of what may be passed over.
    std::uint32_t allowed = 0;
    // The first verification error passed over by nothing; 0 while none.
    long firstRejected = 0;
};

// Installs check on an OpenSSL SSL_CTX (given untyped, as libcurl hands
// it). check must outlive every connection made from the context.
void installCertificateCheck(void* sslContext, CertificateCheck* check);

// The WinINet error number of a failed verification whose first rejected
// OpenSSL error is verifyResult (X509_V_OK when the chain passed and only
// the name failed).
std::uint32_t certificateErrorNumber(long verifyResult);

// The trust store named by OpenSSL's standard variables (SSL_CERT_FILE,
// SSL_CERT_DIR); both empty when neither is set, for the system's store.
struct TrustStore {
    std::string file;
    std::string directory;
};
TrustStore trustStoreFromEnvironment();

} // namespace CMHTTP_TolvicNet
