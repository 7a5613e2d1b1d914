#pragma once
// XML texts whose shape, not their size alone, could make a load or a
// selection cost more than linear time: each is made at a given count of
// its repeated unit. Benchmarks measure them; tests check their answers.

#include <cstddef>
#include <string>
#include <utility>

namespace kovrin::test {

// head, then unit(i) for each i below count, then tail.
template <class Unit>
std::string repeated(std::string head, std::size_t count, Unit unit, const std::string& tail) {
    for (std::size_t i = 0; i < count; ++i)
        head += unit(std::to_string(i));
    return head + tail;
}

// One element holding count attributes in one prefix's namespace.
inline std::string prefixedAttributes(std::size_t count) {
    return repeated(
        "<a xmlns:p=\"urn:p\"", count, [](const std::string& n) { return " p:a" + n + "=\"v\""; },
        "/>");
}

// One element declaring count prefixes.
inline std::string namespaceDeclarations(std::size_t count) {
    return repeated(
        "<a", count, [](const std::string& n) { return " xmlns:p" + n + "=\"urn:" + n + "\""; },
        "/>");
}

// A chain count elements deep of the given start tag, with inner in the
// innermost one.
template <class StartTag>
std::string chain(std::size_t count, StartTag startTag, const std::string& inner) {
    std::string text = repeated("", count, startTag, inner);
    for (std::size_t i = 0; i < count; ++i)
        text += "</e>";
    return text;
}

// A chain count elements deep, each declaring a prefix of its own; the
// innermost element uses the outermost prefix.
inline std::string declarationOnEveryLevel(std::size_t count) {
    return chain(
        count, [](const std::string& n) { return "<e xmlns:p" + n + "=\"urn:" + n + "\">"; },
        "<p0:leaf/>");
}

// A chain of count elements e.
inline std::string deepChain(std::size_t count) {
    return chain(
        count, [](const std::string&) { return "<e>"; }, "");
}

// count siblings b under the root, each holding its number.
inline std::string siblings(std::size_t count) {
    return repeated(
        "<a>", count, [](const std::string& n) { return "<b>" + n + "</b>"; }, "</a>");
}

// One text node, or one attribute value, of count 100-byte pieces.
constexpr std::size_t pieceSize = 100;
inline std::string longText(std::size_t count) {
    return "<a>" + std::string(count * pieceSize, 'x') + "</a>";
}
inline std::string longAttributeValue(std::size_t count) {
    return "<a v=\"" + std::string(count * pieceSize, 'x') + "\"/>";
}

// One text node of count character references, each decoding to "é".
inline std::string characterReferences(std::size_t count) {
    return repeated(
        "<a>", count, [](const std::string&) { return "&#233;"; }, "</a>");
}

// An element and one of its attributes, each named by count letters.
inline std::string longNames(std::size_t count) {
    const std::string element(count, 'e');
    const std::string attribute(count, 'n');
    return "<" + element + " " + attribute + "=\"1\"></" + element + ">";
}

// The shapes that loading is measured on, by name, for the benchmark and
// the memory program alike.
using Shape = std::string (*)(std::size_t);
inline const std::pair<const char*, Shape> loadShapes[] = {
    {"prefixedAttributes", prefixedAttributes},
    {"namespaceDeclarations", namespaceDeclarations},
    {"declarationOnEveryLevel", declarationOnEveryLevel},
    {"siblings", siblings},
    {"longText", longText},
    {"longAttributeValue", longAttributeValue},
    {"characterReferences", characterReferences},
    {"longNames", longNames},
};

} // namespace kovrin::test
