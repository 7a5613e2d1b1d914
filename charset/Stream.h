#pragma once
// The two sides of one conversion: where the bytes are, how far the
// conversion has got and why it stopped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kovrin::charset {

enum class StreamState {
    Running = 1,
    EndedAtNul = -1,
    OutOfBytes = -2, // source ran out or destination is full
};

// ISO-2022-JP modes.
constexpr int kModeAscii = 1;
constexpr int kModeKatakana = 2;
constexpr int kModeJisX0208 = 3;

// State shared by the two sides of one conversion.
struct SharedState {
    int inputMode = kModeAscii;
    int outputMode = kModeAscii;
};

struct StreamRecord {
    bool bounded = true;
    std::size_t length = 0; // the largest size_t when not bounded
    std::size_t position = 0;
    StreamState state = StreamState::Running;
    std::int32_t replacement = 0;
    std::size_t replaced = 0; // counted, never reported
    SharedState* shared = nullptr;
    bool littleEndian = false; // byte order of UTF-16 with a byte order mark

    bool hasRoom(std::size_t n) const { return length - position >= n; }

    // A negative length means no limit.
    void setLength(std::int32_t bytes) {
        bounded = bytes >= 0;
        length = bounded ? static_cast<std::size_t>(bytes) : SIZE_MAX;
    }
};

struct SourceStream : StreamRecord {
    const std::uint8_t* bytes = nullptr;

    std::uint8_t at(std::size_t offset) const { return bytes[position + offset]; }

    // Whether all n bytes of a sequence whose lead byte is at the position
    // can be read. In unbounded input a 0 byte ends the text: it never
    // continues a sequence, and nothing after it may be read.
    bool hasSequence(std::size_t n) const {
        if (bounded) {
            return hasRoom(n);
        }
        for (std::size_t i = 1; i < n; ++i) {
            if (at(i) == 0) {
                return false;
            }
        }
        return true;
    }

    // Ends the input: the rest is missing or cut off. Yields the code 0.
    std::uint32_t runOut() {
        state = StreamState::OutOfBytes;
        return 0;
    }

    // Takes one byte; a 0 byte is the NUL character.
    std::uint32_t takeByte() {
        if (!hasRoom(1)) {
            return runOut();
        }
        const std::uint8_t b = bytes[position++];
        if (b == 0) {
            state = StreamState::EndedAtNul;
        }
        return b;
    }
};

struct DestinationStream : StreamRecord {
    std::uint8_t* bytes = nullptr;

    // Puts one byte; a 0 byte is the NUL character.
    void putByte(std::uint32_t code) {
        if (!hasRoom(1)) {
            state = StreamState::OutOfBytes;
            return;
        }
        const auto b = static_cast<std::uint8_t>(code);
        bytes[position++] = b;
        if (b == 0) {
            state = StreamState::EndedAtNul;
        }
    }

    // Puts the low 16 bits of code, high byte first.
    void putPair(std::uint32_t code) {
        if (!hasRoom(2)) {
            state = StreamState::OutOfBytes;
            return;
        }
        bytes[position++] = static_cast<std::uint8_t>(code >> 8);
        bytes[position++] = static_cast<std::uint8_t>(code);
    }

    // Puts count bytes that are each a character of their own, as many as
    // fit.
    void putBytes(const char* from, std::size_t count) {
        const std::size_t taken = std::min(count, length - position);
        std::memcpy(bytes + position, from, taken);
        position += taken;
        if (taken < count) {
            state = StreamState::OutOfBytes;
        }
    }
};

} // namespace kovrin::charset
