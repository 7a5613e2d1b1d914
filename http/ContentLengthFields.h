#pragma once
// The Content-Length fields of one reply head. Fields, or the elements of
// one field's list, that give different lengths leave the reply's framing
// undecided: a client that took one of them would read another body than
// the server sent.

#include <cstdint>
#include <optional>
#include <string_view>

namespace CMHTTP_TolvicNet {

class ContentLengthFields {
public:
    // Reads one header line of the head (with or without its line end);
    // false once the head has given two different lengths.
    bool read(std::string_view line) noexcept;
    // A new head begins (after a 1xx reply).
    void clear() noexcept { length_.reset(); }

private:
    std::optional<std::uint64_t> length_;
};

} // namespace CMHTTP_TolvicNet
