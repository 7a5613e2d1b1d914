#pragma once
// The log a host opts into with KOVRIN_LOG: one line per query, appended
// where the variable names ("stderr" or a file path). While it is unset
// nothing is written and nothing is recorded.

#include "http/CallReport.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace kovrin::front {

class QueryLog {
public:
    // Watches the query's calls when KOVRIN_LOG is set. deviceAddress in
    // network byte order.
    QueryLog(std::uint32_t deviceAddress, const char* operation) noexcept;
    QueryLog(const QueryLog&) = delete;
    QueryLog& operator=(const QueryLog&) = delete;

    // Appends the query's line: time, device address, operation, answer
    // code, reason ("-" when there is none), milliseconds, separated by
    // tabs. Never the reply's texts, nor the host's names.
    void finish(std::int32_t code) noexcept;

private:
    std::optional<std::string> destination_;
    std::uint32_t deviceAddress_;
    const char* operation_;
    std::chrono::steady_clock::time_point start_;
    CMHTTP_TolvicNet::CallReport report_;
    std::optional<CMHTTP_TolvicNet::CallWatch> watch_;
};

} // namespace kovrin::front
