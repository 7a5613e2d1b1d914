#include "front/Utf8Check.h"

namespace kovrin::front {

// Runs of well-formed sequences go across in one piece each, and a text
// that is well-formed throughout is not copied at all.
std::string_view wellFormedUtf8(std::string_view text, bool keepSupplementary,
                                std::string& storage) {
    bool copied = false;
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<std::uint8_t>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const Utf8Piece piece = utf8PieceAt(text, at);
        at += piece.length;
        if (piece.whole && (piece.length < 4 || keepSupplementary))
            continue;
        if (!copied) {
            storage.clear();
            storage.reserve(text.size());
            copied = true;
        }
        storage.append(text.substr(runStart, at - piece.length - runStart));
        storage.push_back('?');
        runStart = at;
    }
    if (!copied)
        return text;
    storage.append(text.substr(runStart));
    return storage;
}

std::string wellFormedUtf8(std::string_view text, bool keepSupplementary) {
    std::string storage;
    return std::string(wellFormedUtf8(text, keepSupplementary, storage));
}

} // namespace kovrin::front
