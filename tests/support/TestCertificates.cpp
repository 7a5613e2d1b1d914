#include "TestCertificates.h"

#include "TemporaryDirectory.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace kovrin::test {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

void require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    require(key != nullptr, "key generation");
    return key;
}

void addExtension(X509* certificate, X509V3_CTX& context, int nid, const std::string& value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    require(extension != nullptr, "extension");
    // X509_add_ext stores a copy, at the end for -1, so the extension made here still has to be
    // freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

struct Subject {
    std::string commonName;
    std::vector<std::string> names;
    bool authority = false;
    std::chrono::hours notBefore{-24};
    std::chrono::hours notAfter{24 * 30};
};

// issuer null: self-signed with key.
Certificate issue(EVP_PKEY* key, const Subject& subject, X509* issuer, EVP_PKEY* issuerKey) {
    Certificate certificate(X509_new(), X509_free);
    X509* x = certificate.get();
    require(x != nullptr, "allocation");
    X509_set_version(x, 2);
    // Random, as a CA's are: a certificate store takes two certificates of
    // one issuer and serial for the same one, and each run makes its CA
    // afresh under the same name.
    BIGNUM* serial = BN_new();
    require(serial && BN_rand(serial, 63, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY) == 1 &&
                BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(x)) != nullptr,
            "serial number");
    BN_free(serial);
    X509_gmtime_adj(X509_getm_notBefore(x), subject.notBefore.count() * 3600L);
    X509_gmtime_adj(X509_getm_notAfter(x), subject.notAfter.count() * 3600L);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(subject.commonName.c_str()),
                               -1, -1, 0);
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer ? issuer : x, x, nullptr, nullptr, 0);
    addExtension(x, context, NID_basic_constraints,
                 subject.authority ? "critical,CA:TRUE" : "critical,CA:FALSE");
    addExtension(x, context, NID_key_usage,
                 subject.authority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    addExtension(x, context, NID_subject_key_identifier, "hash");
    if (!subject.names.empty()) {
        std::string alternatives;
        for (const std::string& n : subject.names) {
            const bool address = n.find_first_not_of("0123456789.") == std::string::npos;
            alternatives +=
                (alternatives.empty() ? "" : ",") + std::string(address ? "IP:" : "DNS:") + n;
        }
        addExtension(x, context, NID_subject_alt_name, alternatives);
    }
    require(X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return certificate;
}

// Certificates are written in the order given; a TLS server's chain file needs its own certificate
// first, then the issuer.
void writeCertificates(const std::string& path, std::initializer_list<X509*> chain) {
    FILE* file = std::fopen(path.c_str(), "w");
    require(file != nullptr, "writing a certificate");
    for (X509* certificate : chain)
        PEM_write_X509(file, certificate);
    std::fclose(file);
}

void writeKey(const std::string& path, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    require(file != nullptr, "writing a key");
    // With no cipher given the key is stored unencrypted, so it loads without a passphrase.
    PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
}

} // namespace

// Members are initialised in the order declared, so each key must stay above the certificate that
// it signs. The directory comes first and is therefore removed last.
struct TestCertificates::Keys {
    TemporaryDirectory directory;
    std::string caFile;
    Key caKey = newKey();
    Certificate ca = issue(caKey.get(), {"Kovrin Test CA", {}, true}, nullptr, nullptr);
    Key otherKey = newKey();
    Certificate other = issue(otherKey.get(), {"Kovrin Other CA", {}, true}, nullptr, nullptr);
};

TestCertificates::TestCertificates() : keys_(std::make_unique<Keys>()) {
    keys_->caFile = keys_->directory.path() + "/test-ca.pem";
    // Only ca goes into this file. A client that trusts just caFile thus rejects leaves issued by
    // other, whose chain is otherwise built the same way.
    writeCertificates(keys_->caFile, {keys_->ca.get()});
}

TestCertificates::~TestCertificates() = default;

const std::string& TestCertificates::caFile() const {
    return keys_->caFile;
}

const std::string& TestCertificates::directory() const {
    return keys_->directory.path();
}

TlsFiles TestCertificates::make(const Leaf& leaf) {
    const Key key = newKey();
    // The common name is the first of the leaf's names, or its file name when it has none; in that
    // case issue also omits the alternative names.
    const Subject subject{leaf.names.empty() ? leaf.file : leaf.names.front(), leaf.names, false,
                          leaf.notBefore, leaf.notAfter};
    // Any other issuer value leaves both pointers null, which makes issue sign the leaf with its
    // own key.
    X509* issuer = leaf.issuer == Issuer::testCa    ? keys_->ca.get()
                   : leaf.issuer == Issuer::otherCa ? keys_->other.get()
                                                    : nullptr;
    EVP_PKEY* issuerKey = leaf.issuer == Issuer::testCa    ? keys_->caKey.get()
                          : leaf.issuer == Issuer::otherCa ? keys_->otherKey.get()
                                                           : nullptr;
    const Certificate certificate = issue(key.get(), subject, issuer, issuerKey);
    // The file name alone decides the paths, so a second leaf with the same one overwrites the
    // first leaf's certificate and key.
    const TlsFiles files{keys_->directory.path() + "/" + leaf.file + ".pem",
                         keys_->directory.path() + "/" + leaf.file + ".key"};
    if (issuer)
        writeCertificates(files.certificateFile, {certificate.get(), issuer});
    else
        writeCertificates(files.certificateFile, {certificate.get()});
    writeKey(files.keyFile, key.get());
    return files;
}

} // namespace kovrin::test
