#pragma once
// Result codes shared by every layer. HRESULT is 32 bits wide whatever the
// platform's long is, so codes, ranges and wrap-around stay the same.

#include <cstdint>

namespace rezaz_GrendTolvicNet_R1 {

using HRESULT = std::int32_t;

constexpr HRESULT hresult(std::uint32_t bits) {
    return static_cast<HRESULT>(bits);
}

constexpr HRESULT S_OK = 0;
// The HTTP layer did nothing (object missing or setting unusable); callers
// do not treat it as a failure.
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = hresult(0x80004001u);
constexpr HRESULT E_FAIL = hresult(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = hresult(0x8007000Eu);

// Object model codes; the low byte of 0x800481nn is the W3C DOM exception code.
constexpr HRESULT DOM_E_HIERARCHY_REQUEST = hresult(0x80048103u);
constexpr HRESULT DOM_E_NO_MODIFICATION_ALLOWED = hresult(0x80048107u);
constexpr HRESULT DOM_E_NOT_FOUND = hresult(0x80048108u);
constexpr HRESULT DOM_E_INUSE_ATTRIBUTE = hresult(0x8004810Au);

// The system's own codes.
constexpr HRESULT XPATH_E_NOT_CONSUMED = hresult(0x80048202u);
constexpr HRESULT DOM_E_NAMESPACE = hresult(0x80048203u);
constexpr HRESULT E_SESSION_CONSTRUCTION = hresult(0x80048204u);
constexpr HRESULT DOM_E_NOT_INTEGER = hresult(0x80048207u);
constexpr HRESULT SOAP_E_EMPTY_ENVELOPE = hresult(0x80048208u);

} // namespace rezaz_GrendTolvicNet_R1
