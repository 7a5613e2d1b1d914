#pragma once
// Shared by the HTTP session tests: sessions from the factory, exchanges
// with a recording server, and the answers of platform errors.

#include "HttpExchange.h"
#include "TestServer.h"

#include "http/interfaces/IhttpSessionFactory.h"

#include <gtest/gtest.h>

namespace httptest {

using namespace kovrin::test;
using CMHTTP_TolvicNet::IhttpSessionFactory;

inline SmartPtr<IhttpSessionFactory> newFactory() {
    SmartPtr<ISmartPtr> holder;
    EXPECT_EQ(CMHTTP_TolvicNet::createHttpSessionFactory(holder), S_OK);
    return SmartPtr<IhttpSessionFactory>(holder);
}

inline SmartPtr<IhttpSession> newSession(const Settings& settings = {{"connection/access", "1"}}) {
    return SmartPtr<IhttpSession>(newFactory()->createObject(httpParam(settings), nullptr));
}

inline Exchange runExchange(const Settings& settings, const Endpoint& endpoint,
                            const Request& request = {}) {
    return runExchange(newSession(settings), endpoint.address, endpoint.port, request);
}

// A direct request with the time-outs whose texts are not "".
inline Settings withTimeouts(const std::string& connect, const std::string& send,
                             const std::string& receive) {
    Settings settings = {{"connection/access", "1"}};
    const std::pair<const char*, const std::string*> timeouts[] = {
        {"timeout/connectTimeout", &connect},
        {"timeout/sendTimeout", &send},
        {"timeout/recvTimeout", &receive}};
    for (const auto& [path, text] : timeouts)
        if (!text->empty())
            settings.emplace_back(path, *text);
    return settings;
}

// A test with a recording server on one loopback address.
class ServerTest : public ::testing::Test {
protected:
    explicit ServerTest(const char* address) : endpoint_(server_.start(address)) {}

    TestServer server_;
    Endpoint endpoint_;
};

// The answer of a platform error number.
constexpr HRESULT failure(std::uint32_t error) {
    return hresult(error | 0x80000000u);
}

} // namespace httptest
