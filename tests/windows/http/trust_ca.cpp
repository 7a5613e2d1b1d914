// Makes a test CA trusted in this Windows installation (under wine: in the
// prefix): its PEM certificate replaces, in the current user's root store,
// every certificate with the same subject, so that a CA made afresh for
// each run does not pile up beside the earlier ones.
//
//   kovrin-trust-ca PEM-FILE

#include <windows.h>
// After windows.h, which it needs.
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "kovrin-trust-ca: %s (error %lu)\n", what, GetLastError());
    return 1;
}

HCERTSTORE openRoot() {
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "Root");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return fail("give the CA's PEM file");
    std::ifstream file(argv[1], std::ios::binary);
    const std::string pem((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    DWORD size = 0;
    if (pem.empty() ||
        !CryptStringToBinaryA(pem.data(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                              nullptr, &size, nullptr, nullptr))
        return fail("no PEM certificate in the file");
    std::vector<BYTE> der(size);
    CryptStringToBinaryA(pem.data(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                         der.data(), &size, nullptr, nullptr);
    const PCCERT_CONTEXT certificate =
        CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), size);
    if (!certificate)
        return fail("not a certificate");
    // Wine's crypt32 keeps neither a deletion from this store nor what is
    // added to it after a search: the earlier ones' keys are deleted where
    // the store keeps them, and the new one is added to the store afresh.
    HCERTSTORE root = openRoot();
    if (!root)
        return fail("cannot open the root store");
    std::vector<std::string> earlier;
    for (PCCERT_CONTEXT found = nullptr;
         (found = CertFindCertificateInStore(root, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_NAME,
                                             &certificate->pCertInfo->Subject, found));) {
        BYTE hash[20];
        DWORD hashSize = sizeof hash;
        if (!CertGetCertificateContextProperty(found, CERT_SHA1_HASH_PROP_ID, hash, &hashSize))
            continue;
        std::string name = "Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\";
        for (DWORD i = 0; i < hashSize; ++i) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02X", hash[i]);
            name += digits;
        }
        earlier.push_back(name);
    }
    CertCloseStore(root, 0);
    for (const std::string& name : earlier)
        RegDeleteKeyA(HKEY_CURRENT_USER, name.c_str());
    root = openRoot();
    const bool added =
        root && CertAddCertificateContextToStore(root, certificate, CERT_STORE_ADD_NEW, nullptr);
    if (root)
        CertCloseStore(root, 0);
    CertFreeCertificateContext(certificate);
    return added ? 0 : fail("cannot add the certificate");
}
