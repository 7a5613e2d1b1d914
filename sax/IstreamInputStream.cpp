#include "sax/IstreamInputStream.h"

#include "sax/interfaces/SAXException.h"

#include <algorithm>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::sax::SAXIOException;

int IstreamInputStream::read(char* buffer, int length) {
    if (stream_.eof())
        return -1;
    stream_.read(buffer, std::max(length, 0));
    return static_cast<int>(stream_.gcount());
}

int IstreamInputStream::read() {
    if (stream_.eof())
        return -1;
    lastByte_ = stream_.get();
    ++count_;
    return lastByte_;
}

void IstreamInputStream::mark(int limit) {
    if (limit > 1)
        throw SAXIOException();
    count_ = 0;
}

void IstreamInputStream::reset() {
    if (count_ > 1)
        throw SAXIOException();
    // Once the end has been read there is nothing to put back: the stream
    // stays at its end.
    if (count_ == 1 && lastByte_ != std::istream::traits_type::eof())
        stream_.putback(static_cast<char>(lastByte_));
    count_ = 0;
}

} // namespace CMFPDOM_TolvicNet_R2
