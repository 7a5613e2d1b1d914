#pragma once
// Device texts are checked before conversion: the converter's UTF-8 reader
// takes any lead byte's length on trust, so an ill-formed sequence would
// swallow the characters after it or decode to a character it never was.

#include <string>
#include <string_view>

namespace kovrin::front {

// The text as well-formed UTF-8 (RFC 3629): each maximal subpart of an
// ill-formed sequence becomes one '?', as Unicode recommends for decoders.
// Characters above U+FFFF become '?' too unless keepSupplementary is set,
// for conversions into charsets of the Basic Multilingual Plane alone.
std::string wellFormedUtf8(std::string_view text, bool keepSupplementary);

// The same, answering text itself when it is well-formed and a corrected
// copy kept in storage otherwise.
std::string_view wellFormedUtf8(std::string_view text, bool keepSupplementary,
                                std::string& storage);

} // namespace kovrin::front
