#pragma once
// How a platform error number becomes an operation's answer.

#include "dom/interfaces/HResult.h"

#include <cstdint>

namespace CMHTTP_TolvicNet {

// The number with bit 31 set: 12029 (cannot connect) answers 0x80002EFD.
constexpr rezaz_GrendTolvicNet_R1::HRESULT errorResult(std::uint32_t error) {
    return rezaz_GrendTolvicNet_R1::hresult(error | 0x80000000u);
}

} // namespace CMHTTP_TolvicNet
