#include "bench/support/IconvRecords.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kovrin::bench {

namespace {

constexpr std::size_t kFieldText = sizeof(MediaTypeRecord::name) - 1;

} // namespace

std::string iconvName(std::uint32_t codePage) {
    return "CP" + std::to_string(codePage);
}

IconvRecords::IconvRecords(std::uint32_t codePage)
    : toHost_(iconv_open(iconvName(codePage).c_str(), "UTF-8")) {
    if (toHost_ == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv has no converter to " + iconvName(codePage));
}

IconvRecords::~IconvRecords() {
    iconv_close(toHost_);
}

std::string IconvRecords::convert(const std::string& utf8, std::size_t maxBytes) {
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    // No character of the code pages measured takes more bytes than in
    // UTF-8, and '?' takes one.
    std::string out(std::min(inLeft, maxBytes), '\0');
    char* o = out.data();
    std::size_t outLeft = out.size();
    // Puts the descriptor back in its initial state, so an earlier call that stopped midway cannot
    // affect this one.
    iconv(toHost_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 &&
           iconv(toHost_, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1)) {
        // Either the next character does not fit, or there is no room left for a '?'.
        if (errno == E2BIG || outLeft == 0)
            break;
        *o++ = '?';
        --outLeft;
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

void IconvRecords::store(front::MediaTypeTable::Filler& table, const std::string& name,
                         const std::string& displayName) {
    MediaTypeRecord record{};
    std::string key = convert(name, name.size());
    const std::string field = key.size() <= kFieldText ? key : convert(name, kFieldText);
    std::memcpy(record.name, field.data(), field.size());
    const std::string shown = convert(displayName, kFieldText);
    std::memcpy(record.displayName, shown.data(), shown.size());
    table.add(std::move(key), record);
}

} // namespace kovrin::bench
