#pragma once
// The devices a program is pointed at: dotted IPv4 addresses, ranges of them
// and files that list them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovrin::cli {

// The most addresses one command line may name, so a typing slip cannot
// ask for four billion devices.
constexpr std::size_t kMaxAddresses = 65536;

// Each argument is "a.b.c.d", "a.b.c.d-e.f.g.h" (both ends included) or
// "@FILE" (the same forms, separated by white space, '#' to the end of a
// line being a comment). Answers the addresses in host byte order, in the
// order given; throws std::invalid_argument naming the faulty argument (in
// a file, with its name and line), or the one that takes the list past
// kMaxAddresses.
std::vector<std::uint32_t> parseAddresses(const std::vector<std::string>& arguments);

// "a.b.c.d" (four decimal numbers 0-255) in host byte order.
std::optional<std::uint32_t> parseDotted(std::string_view text);

// "a.b.c.d" of an address in host byte order.
std::string dotted(std::uint32_t address);

// The address as the host interface takes it: network byte order, a of
// a.b.c.d the first byte in memory.
std::uint32_t networkOrder(std::uint32_t address);

} // namespace kovrin::cli
