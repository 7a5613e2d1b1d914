/*
 * Turns command-line arguments into one flat list of IPv4 addresses and formats such addresses as
 * text. An argument starting with '@' goes to the file reader, any other to the entry parser,
 * which the file reader also calls for each word. Both append to the same vector, and a fault
 * throws, so no partial list is returned.
 */
#include "AddressList.h"

#include <arpa/inet.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kovrin::cli {

namespace {

std::uint32_t parseOne(const std::string& text) {
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        throw std::invalid_argument("not an IPv4 address: " + text);
    // Host byte order lets ranges be compared and counted as plain numbers.
    return ntohl(address.s_addr);
}

void tooMany(const std::string& what) {
    throw std::invalid_argument(what + ": more than " + std::to_string(kMaxAddresses) +
                                " addresses");
}

void addEntry(const std::string& entry, std::vector<std::uint32_t>& out) {
    const std::size_t dash = entry.find('-');
    if (dash == std::string::npos) {
        out.push_back(parseOne(entry));
        return;
    }
    const std::uint32_t first = parseOne(entry.substr(0, dash));
    const std::uint32_t last = parseOne(entry.substr(dash + 1));
    if (last < first)
        throw std::invalid_argument("range ends before it starts: " + entry);
    // The difference is one less than the number of addresses, hence >=: 65535 still passes.
    // Checking before the loop keeps a huge range from being expanded.
    if (last - first >= kMaxAddresses || out.size() + (last - first) >= kMaxAddresses)
        tooMany(entry);
    for (std::uint64_t a = first; a <= last; ++a)
        out.push_back(static_cast<std::uint32_t>(a));
}

void addFile(const std::string& path, std::vector<std::uint32_t>& out) {
    std::ifstream file(path);
    if (!file)
        throw std::invalid_argument("cannot read " + path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string entry;
        while (words >> entry) {
            if (entry.front() == '@')
                throw std::invalid_argument(path + ": a file cannot name another file: " + entry);
            addEntry(entry, out);
        }
    }
}

} // namespace

std::vector<std::uint32_t> parseAddresses(const std::vector<std::string>& arguments) {
    std::vector<std::uint32_t> out;
    for (const std::string& argument : arguments) {
        if (!argument.empty() && argument.front() == '@')
            addFile(argument.substr(1), out);
        else
            addEntry(argument, out);
        // Single addresses are not counted in addEntry, so the total is checked here after each
        // argument.
        if (out.size() > kMaxAddresses)
            tooMany(argument);
    }
    return out;
}

std::string dotted(std::uint32_t address) {
    in_addr a{htonl(address)};
    char text[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, &a, text, sizeof text);
}

} // namespace kovrin::cli
