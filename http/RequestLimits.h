#pragma once
// The limits every backend of the internet client puts on a request, so
// that a silent or dripping peer never holds a thread for good.

#include <cstdint>

namespace CMHTTP_TolvicNet {

// Time-outs of a request whose options do not say otherwise.
constexpr std::uint32_t defaultConnectTimeout = 60000;
constexpr std::uint32_t defaultTransferTimeout = 30000;
// A whole request ends after this many times its largest time-out, so that
// a peer dripping one byte just inside each wait cannot hold it for days.
constexpr std::uint32_t wholeRequestFactor = 6;

// 0 and 0xFFFFFFFF set no limit.
constexpr bool unlimited(std::uint32_t timeout) {
    return timeout == 0 || timeout == 0xFFFFFFFFu;
}

} // namespace CMHTTP_TolvicNet
