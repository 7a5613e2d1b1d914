#pragma once
// Byte source of the reader: single-byte reads with mark and reset.

namespace rezaz_GrendTolvicNet_R1::sax {

class IInputStream {
public:
    // Copies up to length bytes; answers the count, or -1 when already at the end.
    virtual int read(char* buffer, int length) = 0;
    // The next byte as 0-255, or -1 at the end.
    virtual int read() = 0;
    // reset() returns to this position; limit is how far the caller reads before it.
    virtual void mark(int limit) = 0;
    virtual void reset() = 0;
    // The largest limit mark accepts; -1 for no limit.
    virtual int markLimit() = 0;

protected:
    // Streams are owned by shared pointers that delete them as their own type.
    ~IInputStream() = default;
};

} // namespace rezaz_GrendTolvicNet_R1::sax
