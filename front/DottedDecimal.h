#pragma once
// The text of a device address as URLs and the log write it.

#include <cstdint>
#include <string>

namespace kovrin::front {

// a.b.c.d of an address in network byte order, a being its first byte in
// memory (the form of the sockets' inet_ntoa).
std::string dottedDecimal(std::uint32_t networkOrder);

} // namespace kovrin::front
