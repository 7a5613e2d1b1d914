#include "soap/Url.h"

#include <boost/spirit/home/x3.hpp>

namespace CMSoap_TolvicNat_R2 {

namespace {

namespace x3 = boost::spirit::x3;
using x3::lit;
using x3::ascii::alnum;
using x3::ascii::alpha;
using x3::ascii::char_;
using x3::ascii::digit;
using x3::ascii::xdigit;

// The character classes and productions of RFC 2396, section 3 and
// appendix A, for URLs of the server-based form.
const auto escaped = lit('%') >> xdigit >> xdigit;
const auto unreserved = alnum | char_("-_.!~*'()");
const auto uric = char_(";/?:@&=+$,") | unreserved | escaped;
const auto pchar = unreserved | escaped | char_(":@&=+$,");

const auto scheme = alpha >> *(alnum | char_("+.-"));
const auto userinfo = *(unreserved | escaped | char_(";:&=+$,"));
// Hyphens only between alphanumerics.
const auto domainlabel = alnum >> *(*lit('-') >> alnum);
const auto toplabel = alpha >> *(*lit('-') >> alnum);
// A dot is taken into the domain labels only when another label follows,
// so the last label is left for toplabel and a trailing dot stays allowed.
const auto hostname = *(domainlabel >> '.' >> &alnum) >> toplabel >> -lit('.');
const auto ipv4address = +digit >> '.' >> +digit >> '.' >> +digit >> '.' >> +digit;
// segments with their ";" params, joined by "/"
const auto absPath = '/' >> *(pchar | char_(";/"));
// Fails on a value above 65535, so such a port leaves digits unparsed.
const x3::uint_parser<std::uint16_t> port;

template <class Target> auto into(Target& target) {
    return [&target](auto& context) {
        const auto& matched = x3::_attr(context);
        target.assign(matched.begin(), matched.end());
    };
}

} // namespace

std::optional<Url> parseUrl(std::string_view text) {
    Url url;
    const auto setPort = [&url](auto& context) { url.port = x3::_attr(context); };
    const auto grammar = x3::raw[scheme][into(url.scheme)] >> "://" >> -(userinfo >> '@') >>
                         x3::raw[hostname | ipv4address][into(url.host)] >>
                         -(':' >> -port[setPort]) >> -x3::raw[absPath][into(url.path)] >>
                         -('?' >> *uric) >> -('#' >> *uric) >> x3::eoi;
    auto first = text.begin();
    if (!x3::parse(first, text.end(), grammar))
        return std::nullopt;
    return url;
}

} // namespace CMSoap_TolvicNat_R2
