#pragma once
// Whether a charset's writer may copy ASCII text as it is.

namespace kovrin::charset {

// Whether the charset (one that findCharset knows), from its first state,
// writes each of U+0001-U+007F as the byte of the same value.
bool writesAsciiAsIs(int charset) noexcept;

} // namespace kovrin::charset
