#pragma once
// Input stream over a standard stream, which must outlive the parse. It can
// go back one byte only, through the stream's own put-back.

#include "sax/interfaces/IInputStream.h"

#include <istream>

namespace CMFPDOM_TolvicNet_R2 {

class IstreamInputStream final : public rezaz_GrendTolvicNet_R1::sax::IInputStream {
public:
    explicit IstreamInputStream(std::istream& stream) : stream_(stream) {}

    int read(char* buffer, int length) override;
    int read() override;
    // Throws SAXIOException for a limit above 1.
    void mark(int limit) override;
    // Throws SAXIOException when more than one byte was read since the mark.
    void reset() override;
    int markLimit() override { return 1; }

private:
    std::istream& stream_;
    int lastByte_ = -1;
    int count_ = 0;
};

} // namespace CMFPDOM_TolvicNet_R2
