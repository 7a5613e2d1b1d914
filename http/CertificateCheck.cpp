/*
 * Lets OpenSSL verify a peer's chain and decides, error by error, whether a request's switches let
 * the handshake go on. The check travels as extra data on the SSL_CTX, where the callback finds it
 * again through the connection. The callback leaves the first error it rejects in the check, and
 * that value can then be translated into a WinINet error number. The trust store's location is
 * read separately from the environment.
 */
#include "http/CertificateCheck.h"

#include "http/InternetClient.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cstdlib>

namespace CMHTTP_TolvicNet {

namespace {

bool isDateError(long error) {
    return error == X509_V_ERR_CERT_HAS_EXPIRED || error == X509_V_ERR_CERT_NOT_YET_VALID;
}

// OpenSSL reports these when the transfer asked it to check the name.
bool isNameError(long error) {
    return error == X509_V_ERR_HOSTNAME_MISMATCH || error == X509_V_ERR_IP_ADDRESS_MISMATCH;
}

bool isUnknownAuthority(long error) {
    switch (error) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_CERT_UNTRUSTED:
        return true;
    default:
        return false;
    }
}

// Each kind of error needs its own bit. An expired certificate from an unknown authority raises
// both kinds, so it passes only with both bits set; errors outside the three kinds, such as a
// revoked certificate, cannot be allowed.
bool allows(const CertificateCheck& check, long error) {
    return (isDateError(error) && (check.allowed & SECURITY_FLAG_IGNORE_CERT_DATE_INVALID)) ||
           (isNameError(error) && (check.allowed & SECURITY_FLAG_IGNORE_CERT_CN_INVALID)) ||
           (isUnknownAuthority(error) && (check.allowed & SECURITY_FLAG_IGNORE_UNKNOWN_CA));
}

// The index is allocated once per process, on first use, so that storing and finding the check use
// the same slot.
int checkIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// OpenSSL calls this during chain verification; 1 lets verification continue and 0 ends it as
// failed.
int verify(int preverified, X509_STORE_CTX* store) {
    if (preverified)
        return 1;
    const auto* ssl =
        static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* check = ssl ? static_cast<CertificateCheck*>(
                            SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), checkIndex()))
                      : nullptr;
    const long error = X509_STORE_CTX_get_error(store);
    if (check && allows(*check, error)) {
        // Without this reset the connection's final verify result would still report the error
        // that was passed over.
        X509_STORE_CTX_set_error(store, X509_V_OK);
        return 1;
    }
    // Later errors do not overwrite the first. Without a check attached, every error is rejected.
    if (check && check->firstRejected == 0)
        check->firstRejected = error;
    return 0;
}

} // namespace

void installCertificateCheck(void* sslContext, CertificateCheck* check) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    // Only the pointer is stored, with no free function, so the context never owns the check.
    SSL_CTX_set_ex_data(context, checkIndex(), check);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, verify);
}

// Whatever is neither a name nor a date error is reported as an invalid authority, including
// errors that have nothing to do with the issuer.
std::uint32_t certificateErrorNumber(long verifyResult) {
    if (verifyResult == X509_V_OK || isNameError(verifyResult))
        return ERROR_INTERNET_SEC_CERT_CN_INVALID;
    if (isDateError(verifyResult))
        return ERROR_INTERNET_SEC_CERT_DATE_INVALID;
    return ERROR_INTERNET_INVALID_CA;
}

TrustStore trustStoreFromEnvironment() {
    const char* file = std::getenv(X509_get_default_cert_file_env());
    const char* directory = std::getenv(X509_get_default_cert_dir_env());
    return {file ? file : "", directory ? directory : ""};
}

} // namespace CMHTTP_TolvicNet
