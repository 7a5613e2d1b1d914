#include "AddressList.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kovrin::cli {

namespace {

std::uint32_t parseOne(const std::string& text, const std::string& entry) {
    if (text.empty())
        throw std::invalid_argument("range without an end: " + entry);
    const std::optional<std::uint32_t> address = parseDotted(text);
    if (!address)
        throw std::invalid_argument("not an IPv4 address: " + text +
                                    (text == entry ? "" : " (in " + entry + ")"));
    return *address;
}

void addEntry(const std::string& entry, std::vector<std::uint32_t>& out) {
    const std::size_t dash = entry.find('-');
    const std::uint32_t first = parseOne(entry.substr(0, dash), entry);
    const std::uint32_t last =
        dash == std::string::npos ? first : parseOne(entry.substr(dash + 1), entry);
    if (last < first)
        throw std::invalid_argument("range ends before it starts: " + entry);
    const std::uint64_t count = std::uint64_t(last) - first + 1;
    if (out.size() + count > kMaxAddresses)
        throw std::invalid_argument(entry + " takes the list to " +
                                    std::to_string(out.size() + count) + " addresses, over " +
                                    std::to_string(kMaxAddresses));
    for (std::uint64_t a = first; a <= last; ++a)
        out.push_back(static_cast<std::uint32_t>(a));
}

// path is UTF-8, the program's arguments as it reads them everywhere.
void addFile(const std::string& path, std::vector<std::uint32_t>& out) {
    const std::filesystem::path filePath = std::filesystem::u8path(path);
    std::error_code error;
    if (std::filesystem::is_directory(filePath, error))
        throw std::invalid_argument(path + " is a directory, not a file of addresses");
    std::ifstream file(filePath);
    if (!file)
        throw std::invalid_argument("cannot read " + path);
    std::string line;
    for (std::size_t number = 1; std::getline(file, line); ++number) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string entry;
        try {
            while (words >> entry) {
                if (entry.front() == '@')
                    throw std::invalid_argument("a file cannot name another file: " + entry);
                addEntry(entry, out);
            }
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
}

} // namespace

std::optional<std::uint32_t> parseDotted(std::string_view text) {
    std::uint32_t address = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at == end || *at != '.')
                return std::nullopt;
            ++at;
        }
        unsigned value = 0;
        const auto [stop, error] = std::from_chars(at, end, value);
        if (error != std::errc() || stop - at > 3 || value > 255)
            return std::nullopt;
        address = address << 8 | value;
        at = stop;
    }
    if (at != end)
        return std::nullopt;
    return address;
}

std::vector<std::uint32_t> parseAddresses(const std::vector<std::string>& arguments) {
    std::vector<std::uint32_t> out;
    for (const std::string& argument : arguments) {
        if (!argument.empty() && argument.front() == '@')
            addFile(argument.substr(1), out);
        else
            addEntry(argument, out);
    }
    return out;
}

std::string dotted(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 0xFF) + "." +
           std::to_string(address >> 8 & 0xFF) + "." + std::to_string(address & 0xFF);
}

std::uint32_t networkOrder(std::uint32_t address) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(address >> 24), static_cast<unsigned char>(address >> 16),
        static_cast<unsigned char>(address >> 8), static_cast<unsigned char>(address)};
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace kovrin::cli
