/*
 * Converts between text and numbers without regard to the process's locale. Both parsers run the
 * text through one strict stream read, and the integer one then narrows the result. Integers are
 * written straight into a local array, doubles through a stream.
 */
#include "dom/TextConversion.h"

#include "dom/interfaces/DOMException.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <charconv>
#include <istream>
#include <limits>
#include <locale>
#include <sstream>
#include <streambuf>
#include <typeinfo>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

namespace {

// A read-only stream buffer over the caller's bytes, so parsing copies
// nothing.
class ViewBuffer : public std::streambuf {
public:
    // setg wants non-const pointers, but only a get area is set, so the caller's bytes are only
    // read. They must outlive the buffer.
    explicit ViewBuffer(std::string_view text) {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

// Reads one T from the whole text: no leading white space, trailing white
// space allowed, nothing else.
template <class T> T parseWhole(std::string_view text) {
    ViewBuffer buffer(text);
    std::istream in(&buffer);
    in.imbue(std::locale::classic());
    in.unsetf(std::ios::skipws);
    T value{};
    in >> value;
    if (in.fail())
        throw boost::bad_lexical_cast(typeid(std::string_view), typeid(T));
    // A number that runs to the end of the text has already set eof. Otherwise std::ws must reach
    // the end: "12 " passes, while "12x" stops at the x and throws below.
    if (!in.eof())
        in >> std::ws;
    if (!in.eof())
        throw boost::bad_lexical_cast(typeid(std::string_view), typeid(T));
    return value;
}

} // namespace

std::int32_t parseLong(std::string_view text) {
    // The wider type lets 2147483648 be read and then refused by the range check. A value too
    // large even for it fails inside parseWhole.
    const long long wide = parseWhole<long long>(text);
    if (wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max())
        throw boost::bad_lexical_cast(typeid(std::string_view), typeid(std::int32_t));
    return static_cast<std::int32_t>(wide);
}

double parseDouble(std::string_view text) {
    return parseWhole<double>(text);
}

hr::DOMString longToText(std::int32_t value) {
    // digits10 is 9 here, so the array holds 12 characters; the longest value, -2147483648, needs
    // 11.
    char digits[std::numeric_limits<std::int32_t>::digits10 + 3];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return hr::DOMString(digits, end);
}

hr::DOMString doubleToText(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(16);
    out << value;
    return hr::DOMString(out.str());
}

std::int32_t textAsLong(std::string_view text) {
    try {
        return parseLong(text);
    } catch (const boost::bad_lexical_cast&) {
        throw hr::DOMException<hr::DOM_E_NOT_INTEGER>();
    }
}

} // namespace CMFPDOM_TolvicNet_R2
