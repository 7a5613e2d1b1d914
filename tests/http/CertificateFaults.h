#pragma once
// The server certificates of the TLS tests, one for each fault the TLS
// switches name, and what a request answers to each under each switch.

#include "HttpTestSupport.h"

#include "http/InternetClient.h"

#include <array>
#include <string>
#include <vector>

namespace httptest {

// For a server known as name; otherName is a name it is not known by.
inline std::vector<TestCertificates::Leaf> faultyCertificates(const std::string& name,
                                                              const std::string& otherName) {
    using std::chrono::hours;
    using Issuer = TestCertificates::Issuer;
    return {
        {"good", {name}},
        {"expired", {name}, Issuer::testCa, hours(-48), hours(-24)},
        {"not-yet-valid", {name}, Issuer::testCa, hours(24), hours(48)},
        {"wrong-name", {otherName, "printer.example"}},
        {"expired-wrong-name", {otherName}, Issuer::testCa, hours(-48), hours(-24)},
        {"self-signed", {name}, Issuer::self},
        {"other-ca", {name}, Issuer::otherCa},
    };
}

// A direct TLS request with the two switches.
inline Settings tlsSwitches(const char* dateInvalid, const char* cnInvalid) {
    return {{"connection/access", "1"},
            {"ssl/secure", "1"},
            {"ssl/dateInvalid", dateInvalid},
            {"ssl/cnInvalid", cnInvalid},
            {"timeout/recvTimeout", "5000"}};
}

// The columns of SwitchAnswers: no switch, dateInvalid, cnInvalid, both.
inline std::array<Settings, 4> switchColumns() {
    return {tlsSwitches("0", "0"), tlsSwitches("1", "0"), tlsSwitches("0", "1"),
            tlsSwitches("1", "1")};
}

using SwitchAnswers = std::array<HRESULT, 4>;

struct CertificateAnswers {
    const char* certificate;
    SwitchAnswers answers;
};

// What sendRequest answers for each of faultyCertificates. Expired and
// wrong name at once fails first on its dates, as either of the two would
// be a fair answer.
inline std::vector<CertificateAnswers> certificateAnswers() {
    using namespace CMHTTP_TolvicNet;
    constexpr HRESULT ok = S_OK;
    constexpr HRESULT dates = failure(ERROR_INTERNET_SEC_CERT_DATE_INVALID);
    constexpr HRESULT name = failure(ERROR_INTERNET_SEC_CERT_CN_INVALID);
    constexpr HRESULT authority = failure(ERROR_INTERNET_INVALID_CA);
    return {
        {"good", {ok, ok, ok, ok}},
        {"expired", {dates, ok, dates, ok}},
        {"not-yet-valid", {dates, ok, dates, ok}},
        {"wrong-name", {name, name, ok, ok}},
        {"expired-wrong-name", {dates, name, dates, ok}},
        {"self-signed", {authority, authority, ok, ok}},
        {"other-ca", {authority, authority, ok, ok}},
    };
}

} // namespace httptest
