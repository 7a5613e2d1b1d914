#pragma once
// Device texts (UTF-8) into the host's ANSI code page, through the
// library's own converter.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kovrin::front {

// The converter's charset for a Windows code page; US-ASCII for a code
// page it has no charset for.
int charsetForCodePage(std::uint32_t codePage);

// The code pages with a charset of their own, in increasing order.
std::vector<std::uint32_t> codePagesWithCharset();

// Bytes in the charset of codePage back in UTF-8, as a program shows what
// a host read; a byte that does not convert becomes '?'.
std::string fromHostCodePage(std::string_view bytes, std::uint32_t codePage);

// utf8 up to its first NUL, in the charset of codePage. Ill-formed UTF-8
// and characters the charset cannot hold come out as '?'. With maxBytes,
// the text ends after the last whole character that fits in that many
// bytes, so a cut never leaves half a double-byte character or of a UTF-8
// sequence.
std::string toHostCodePage(std::string_view utf8, std::uint32_t codePage,
                           std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace kovrin::front
