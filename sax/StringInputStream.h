#pragma once
// Input stream over the bytes of a string, which must stay alive and
// unchanged while it is read. Marks have no limit.

#include "dom/interfaces/DOMString.h"
#include "sax/interfaces/IInputStream.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

// Final, and defined here, so the reader's loop over a string compiles to
// plain pointer steps.
class StringInputStream final : public rezaz_GrendTolvicNet_R1::sax::IInputStream {
public:
    explicit StringInputStream(const rezaz_GrendTolvicNet_R1::DOMString& source)
        : mark_(source.data()), current_(source.data()), end_(source.data() + source.size()) {}

    int read(char* buffer, int length) override;
    int read() override {
        if (current_ == end_)
            return -1;
        return static_cast<unsigned char>(*current_++);
    }
    void mark(int) override { mark_ = current_; }
    void reset() override { current_ = mark_; }
    int markLimit() override { return -1; }

    // Consumes the bytes from here up to the first one for which keep is
    // false, or up to the end, and answers them.
    // The position is stepped in a local, which stays in a register even
    // when keep writes to memory.
    template <class Keep> std::string_view takeWhile(Keep keep) noexcept {
        const char* const start = current_;
        const char* p = start;
        while (p != end_ && keep(static_cast<unsigned char>(*p)))
            ++p;
        current_ = p;
        return std::string_view(start, static_cast<std::size_t>(p - start));
    }

    // The same for a keep that is false for the byte 0: the zero that ends
    // every string's bytes then ends the run, and the end needs no check.
    template <class Keep> std::string_view takeWhileNonzero(Keep keep) noexcept {
        const char* const start = current_;
        const char* p = start;
        while (keep(static_cast<unsigned char>(*p)))
            ++p;
        current_ = p;
        return std::string_view(start, static_cast<std::size_t>(p - start));
    }

    // Consumes the bytes from here up to the first c, or up to the end, and
    // answers them: a long run is searched for, not stepped through, and
    // an empty one, as between two tags, costs no search.
    std::string_view takeUntil(char c) noexcept {
        const char* start = current_;
        if (start == end_ || *start == c)
            return {};
        const void* found = std::memchr(start, c, static_cast<std::size_t>(end_ - start));
        current_ = found ? static_cast<const char*>(found) : end_;
        return std::string_view(start, static_cast<std::size_t>(current_ - start));
    }

private:
    const char* mark_;
    const char* current_;
    const char* end_;
};

} // namespace CMFPDOM_TolvicNet_R2
