// A reply written the way devices' SOAP stacks write ordinary XML gives the
// same media table as the plain reply: display names that carry xml:lang,
// sit in CDATA sections or are written as character references, and
// comments holding '>' around and inside them.

#include "dom/CDocument.h"
#include "dom/interfaces/INodeList.h"
#include "tests/support/SoapReply.h"

#include <gtest/gtest.h>

#include <boost/algorithm/string/replace.hpp>
#include <boost/locale/utf.hpp>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace rezaz_GrendTolvicNet_R1;

using MediaTable = std::vector<std::pair<std::string, std::string>>;

// Each media type's name and display name, selected as the media-type
// query selects them, from the reply loaded as the device code loads it.
MediaTable mediaTable(const std::string& reply) {
    const auto root =
        CMFPDOM_TolvicNet_R2::CDocument::create()->loadXmlString(DOMString(reply), false);
    if (!root)
        return {};
    MediaTable table;
    const auto types =
        root->selectNodes(DOMString("//attribute-values/media-type-defined/media-type"), nullptr);
    for (std::int32_t i = 0; i < types->getLength(); ++i) {
        const auto type = types->item(i);
        const auto text = [&type](const char* path) {
            const auto node = type->selectSingleNode(DOMString(path), nullptr);
            return node ? node->getText().str() : "(missing)";
        };
        table.emplace_back(text("name"), text("display-name"));
    }
    return table;
}

std::string unescaped(std::string text) {
    boost::replace_all(text, "&lt;", "<");
    boost::replace_all(text, "&gt;", ">");
    boost::replace_all(text, "&amp;", "&");
    return text;
}

// Every character but ASCII as a reference, in turn hexadecimal and
// decimal. Characters up to U+00FF are always decimal: a hexadecimal
// reference up to 0xFF stands for the byte, as the serialiser writes bytes.
std::string asReferences(const std::string& text) {
    std::ostringstream out;
    bool hex = true;
    for (auto p = text.begin(); p != text.end();) {
        const auto c = boost::locale::utf::utf_traits<char>::decode(p, text.end());
        if (c == '&' || c == '<') {
            out << "&#" << c << ';';
        } else if (c < 0x80) {
            out << static_cast<char>(c);
        } else {
            if (c > 0xFF && hex)
                out << "&#x" << std::hex << c << std::dec << ';';
            else
                out << "&#" << c << ';';
            hex = !hex;
        }
    }
    return out.str();
}

std::string escaped(std::string text) {
    boost::replace_all(text, "&", "&amp;");
    boost::replace_all(text, "<", "&lt;");
    return text;
}

// Writes one display-name element from its text.
using DisplayName = std::function<std::string(const std::string& text)>;

const DisplayName plain = [](const std::string& text) {
    return "<display-name>" + escaped(text) + "</display-name>";
};
const DisplayName withLanguage = [](const std::string& text) {
    return "<display-name xml:lang=\"ja\">" + escaped(text) + "</display-name>";
};
const DisplayName withComments = [](const std::string& text) {
    return "<!-- name -> display-name --><display-name><!-- a > b -- c -->" + escaped(text) +
           "<!--->--></display-name>";
};
const DisplayName inCdata = [](const std::string& text) {
    return "<display-name><![CDATA[" + text + "]]></display-name>";
};
const DisplayName withReferences = [](const std::string& text) {
    return "<display-name>" + asReferences(text) + "</display-name>";
};

// The reply with entry i's display name written by writers[i % size].
std::string rewritten(const std::string& reply, const std::vector<DisplayName>& writers) {
    static const std::regex displayName("<display-name>([^<]*)</display-name>");
    std::string out;
    std::size_t i = 0;
    auto last = reply.cbegin();
    for (std::sregex_iterator m(reply.begin(), reply.end(), displayName), end; m != end; ++m) {
        out.append(last, (*m)[0].first);
        out += writers[i++ % writers.size()](unescaped((*m)[1].str()));
        last = (*m)[0].second;
    }
    return out.append(last, reply.cend());
}

TEST(DeviceReply, OrdinaryXmlGivesThePlainMediaTable) {
    // Display texts that decoding would change if a CDATA section's bytes
    // were decoded, or a reference were read as bytes.
    std::string reply = kovrin::test::getAttributesReply(16 << 10, true);
    boost::replace_all(reply, ") &amp; ", ") &amp; &lt;A4&gt; &amp;amp; ");
    const MediaTable expected = mediaTable(reply);
    ASSERT_GT(expected.size(), 50u);
    EXPECT_EQ(expected[3],
              std::make_pair(std::string("plain-3-\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"),
                             std::string("\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99 (Plain 3) "
                                         "& <A4> &amp; \xC3\xA9t\xC3\xA9")));

    const std::pair<const char*, std::vector<DisplayName>> variants[] = {
        {"rewritten plainly", {plain}},
        {"xml:lang", {withLanguage}},
        {"comments holding '>'", {withComments}},
        {"CDATA sections", {inCdata}},
        {"character references", {withReferences}},
        {"all of them, entry by entry", {withLanguage, withComments, inCdata, withReferences}},
    };
    for (const auto& [what, writers] : variants)
        EXPECT_EQ(mediaTable(rewritten(reply, writers)), expected) << what;
}

} // namespace
