/*
 * Copies out what is left, up to length: with 5 bytes remaining, a request for 8 answers 5 and the
 * next -1. A negative length counts as 0.
 */
#include "sax/StringInputStream.h"

#include <algorithm>
#include <cstring>

namespace CMFPDOM_TolvicNet_R2 {

int StringInputStream::read(char* buffer, int length) {
    if (current_ == end_)
        return -1;
    const int count =
        static_cast<int>(std::min<std::ptrdiff_t>(std::max(length, 0), end_ - current_));
    std::memcpy(buffer, current_, static_cast<std::size_t>(count));
    current_ += count;
    return count;
}

} // namespace CMFPDOM_TolvicNet_R2
