#pragma once
// The devices a program is pointed at: dotted IPv4 addresses, ranges of them
// and files that list them.

#include <cstdint>
#include <string>
#include <vector>

namespace kovrin::cli {

// The largest range or file accepted, so a typing slip cannot ask for four
// billion devices.
constexpr std::size_t kMaxAddresses = 65536;

// Each argument is "a.b.c.d", "a.b.c.d-e.f.g.h" (both ends included) or
// "@FILE" (the same forms, separated by white space, '#' to the end of a
// line being a comment). Answers the addresses in host byte order, in the
// order given; throws std::invalid_argument naming the faulty argument.
std::vector<std::uint32_t> parseAddresses(const std::vector<std::string>& arguments);

// "a.b.c.d" of an address in host byte order.
std::string dotted(std::uint32_t address);

} // namespace kovrin::cli
