#pragma once
// One run of the reader over one input: the document loop and its markup
// constructs. It looks at most one byte ahead, through mark(1) and reset().
// In is IInputStream, or a final stream whose calls then inline; Events
// takes what is read (see ReaderEvents.h and BuilderEvents.h).

#include "sax/NamespaceContexts.h"
#include "sax/StringInputStream.h"
#include "sax/TagParts.h"
#include "sax/Whitespace.h"

#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <string_view>
#include <type_traits>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

namespace parsing {

// What a byte can be in a name: not part of one (0), or part, and then
// perhaps a colon or an ampersand too.
enum : unsigned char { nameByte = 1, colonByte = 2, ampersandByte = 4 };

constexpr std::array<unsigned char, 256> nameClasses() {
    std::array<unsigned char, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c)
        table[static_cast<std::size_t>(c)] = nameByte;
    for (int c = 'a'; c <= 'z'; ++c)
        table[static_cast<std::size_t>(c)] = nameByte;
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<std::size_t>(c)] = nameByte;
    for (const char* p = "&:_.,?;!@#$%^*-+|`"; *p; ++p)
        table[static_cast<unsigned char>(*p)] = nameByte;
    table[':'] |= colonByte;
    table['&'] |= ampersandByte;
    return table;
}

// The class of c, a byte or the end (-1), which is no part of a name.
inline unsigned nameClass(int c) {
    static constexpr std::array<unsigned char, 256> table = nameClasses();
    return c >= 0 ? table[static_cast<std::size_t>(c)] : 0;
}

} // namespace parsing

template <class In, class Events> class DocumentParser {
public:
    DocumentParser(In& in, Events& events, NamespaceContexts& contexts)
        : in_(in), events_(events), contexts_(contexts) {}

    bool run() {
        contexts_.restart();
        events_.startDocument();
        for (;;) {
            if (readText()) {
                deliverText(run_);
                continue;
            }
            if (!readMarkup())
                break;
        }
        if (contexts_.depth() != 1)
            return fail();
        events_.endDocument();
        return true;
    }

private:
    static constexpr bool overString = std::is_same_v<In, StringInputStream>;

    // Takes back the level of a start tag that fails before its element starts.
    class LevelGuard {
    public:
        explicit LevelGuard(NamespaceContexts& contexts) : contexts_(&contexts) {
            contexts_->push();
        }
        LevelGuard(const LevelGuard&) = delete;
        LevelGuard& operator=(const LevelGuard&) = delete;
        ~LevelGuard() {
            if (contexts_)
                contexts_->pop();
        }
        void keep() { contexts_ = nullptr; }

    private:
        NamespaceContexts* contexts_;
    };

    struct Declaration {
        std::string_view prefix;
        std::string_view uri;
    };

    bool fail() {
        events_.fatalError();
        return false;
    }

    // Consumes the bytes for which keep holds, appending them to out; the
    // first other byte stays in place.
    template <class Keep> void appendWhile(DOMString* out, Keep keep) {
        for (;;) {
            in_.mark(1);
            const int c = in_.read();
            if (c == -1 || !keep(c)) {
                in_.reset();
                return;
            }
            if (out)
                out->push_back(static_cast<char>(c));
        }
    }

    // The same, answering the bytes: over a string where they lie, from
    // any other stream in a copy that lasts until the next tag.
    template <class Keep> std::string_view take(Keep keep) {
        if constexpr (overString) {
            return in_.takeWhile(keep);
        } else {
            if (usedPieces_ == pieces_.size())
                pieces_.emplace_back();
            DOMString& piece = pieces_[usedPieces_++];
            piece.clear();
            appendWhile(&piece, keep);
            return piece;
        }
    }

    // take() for a keep that is false for the byte 0.
    template <class Keep> std::string_view takeNonzero(Keep keep) {
        if constexpr (overString)
            return in_.takeWhileNonzero(keep);
        else
            return take(keep);
    }

    void skipWhitespace() {
        if constexpr (overString)
            in_.takeWhileNonzero([](int c) { return isWhitespace(c); });
        else
            appendWhile(nullptr, [](int c) { return isWhitespace(c); });
    }

    // Whitespace, then c: consumed when it is there, left in place otherwise.
    bool expect(int c) {
        skipWhitespace();
        in_.mark(1);
        if (in_.read() == c)
            return true;
        in_.reset();
        return false;
    }

    bool closeTag() { return expect('>') || fail(); }

    // Everything up to the next '<' or the end, into run_: over a string,
    // the bytes where they lie, uncopied.
    bool readText() {
        if constexpr (overString) {
            run_ = in_.takeUntil('<');
        } else {
            text_.clear();
            appendWhile(&text_, [](int c) { return c != '<'; });
            run_ = text_;
        }
        return !run_.empty();
    }

    // A run is one call, unless it is longer than an int can count.
    void deliverText(std::string_view text) {
        while (!text.empty()) {
            const std::size_t n = std::min<std::size_t>(text.size(), INT_MAX);
            events_.characters(text.substr(0, n));
            text.remove_prefix(n);
        }
    }

    NameRead readName() {
        skipWhitespace();
        return takeName();
    }

    // Empty when no name starts here. What the name's bytes are is noted as
    // they are read, so that most names are not looked through again.
    NameRead takeName() {
        unsigned seen = 0;
        const std::string_view qName = takeNonzero([&seen](int c) {
            const unsigned k = parsing::nameClass(c);
            seen |= k;
            return k != 0;
        });
        return NameRead(qName, seen & parsing::colonByte ? qName.find(':') : std::string_view::npos,
                        (seen & parsing::ampersandByte) != 0);
    }

    bool readValue(std::string_view& value) {
        skipWhitespace();
        in_.mark(1);
        const int quote = in_.read();
        if (quote != '"' && quote != '\'') {
            in_.reset();
            return false;
        }
        value = take([quote](int c) { return c != quote; });
        return in_.read() == quote || fail();
    }

    // False ends the document loop: no '<' here, or the construct failed.
    // The text before it has been read up to its '<' or the end.
    bool readMarkup() {
        in_.mark(1);
        if (in_.read() != '<') {
            in_.reset();
            return false;
        }
        skipWhitespace();
        in_.mark(1);
        usedPieces_ = 0;
        switch (in_.read()) {
        case '/':
            return readEndTag();
        case '!':
            return readBang();
        case '?':
            return skipInstruction();
        default:
            in_.reset();
            return readStartTag();
        }
    }

    // "<!--" opens a comment and "<![CDATA[" a section; every other "<!"
    // construct, such as a document type, ends at its first '>'.
    bool readBang() {
        in_.mark(1);
        switch (in_.read()) {
        case '-':
            return opens("-") ? skipComment() : skipDeclaration();
        case '[':
            return opens("CDATA[") ? readSection() : skipDeclaration();
        default:
            in_.reset();
            return skipDeclaration();
        }
    }

    // Consumes text when the input goes on with it. At the first byte that
    // differs, that byte is left in place and the bytes before it, none of
    // them a '>', are dropped, which the first-'>' rule allows.
    bool opens(std::string_view text) {
        for (const char c : text) {
            in_.mark(1);
            if (in_.read() != static_cast<unsigned char>(c)) {
                in_.reset();
                return false;
            }
        }
        return true;
    }

    // Ends at "-->"; a "--" inside is let through.
    bool skipComment() {
        int dashes = 0;
        for (;;) {
            const int c = in_.read();
            if (c == -1)
                return fail();
            if (c == '>' && dashes >= 2)
                return true;
            dashes = c == '-' ? dashes + 1 : 0;
        }
    }

    // A section's bytes up to its "]]>" are text as they stand. The handler
    // decodes references in text, so each '&' goes on as "&amp;" and comes
    // out of that decoding as itself.
    bool readSection() {
        text_.clear();
        int brackets = 0;
        for (;;) {
            const int c = in_.read();
            if (c == -1)
                return fail();
            if (c == '>' && brackets >= 2) {
                text_.resize(text_.size() - 2);
                deliverText(text_);
                return true;
            }
            brackets = c == ']' ? brackets + 1 : 0;
            if (c == '&')
                text_.append("&amp;");
            else
                text_.push_back(static_cast<char>(c));
        }
    }

    // Ends at the first '>'.
    bool skipDeclaration() {
        for (;;) {
            in_.mark(1);
            const int c = in_.read();
            if (c == -1)
                return fail();
            if (c == '>') {
                in_.reset();
                return closeTag();
            }
        }
    }

    bool skipInstruction() {
        for (;;) {
            const int c = in_.read();
            if (c == '?' || c == 0)
                return closeTag();
            if (c == '>' || c == -1)
                return fail();
        }
    }

    bool readStartTag() {
        // readMarkup has skipped the whitespace after the '<'.
        const NameRead name = takeName();
        if (name.qName().empty())
            return false;
        declarations_.clear();
        attributes_.clear();
        for (NameRead attribute = readName(); !attribute.qName().empty(); attribute = readName()) {
            if (!expect('=')) {
                fail();
                break;
            }
            std::string_view value;
            if (!readValue(value)) {
                fail();
                break;
            }
            if (attribute.qName() == "xmlns")
                declarations_.push_back({std::string_view(), value});
            else if (attribute.prefix() == "xmlns")
                declarations_.push_back({attribute.localName(), value});
            else
                attributes_.push_back({attribute, value, std::string_view()});
        }

        LevelGuard level(contexts_);
        for (const Declaration& d : declarations_)
            contexts_.declare(d.prefix, d.uri);
        for (AttributeRead& a : attributes_) {
            if (!a.name.prefix().empty()) {
                const DOMString* uri = contexts_.find(a.name.prefix());
                if (!uri)
                    return fail();
                a.uri = *uri;
            }
        }
        const DOMString* uri = contexts_.find(name.prefix());
        if (!uri)
            return fail();
        level.keep();

        events_.startElement(*uri, name, attributes_);
        // The loop above stops at a byte that is no whitespace.
        if (!opens("/"))
            return opens(">") || fail();
        return endElement(name) && closeTag();
    }

    // The name is not compared with the open element's: the events' business.
    bool readEndTag() {
        if (contexts_.depth() == 1)
            return fail();
        const NameRead name = readName();
        if (name.qName().empty())
            return fail();
        return endElement(name) && closeTag();
    }

    // Ends the innermost element with the name read for it. Events that
    // know that name for the open element's answer it at once; the
    // others are told its namespace.
    bool endElement(const NameRead& name) {
        if (!events_.closes(name.qName())) {
            const DOMString* uri = contexts_.find(name.prefix());
            if (!uri)
                return fail();
            events_.endElement(*uri, name);
        }
        contexts_.pop();
        return true;
    }

    In& in_;
    Events& events_;
    NamespaceContexts& contexts_;

    // Scratch storage, kept between constructs so it is reused.
    DOMString text_;
    std::string_view run_;
    std::vector<Declaration> declarations_;
    std::vector<AttributeRead> attributes_;
    // The copies take() makes of one tag's parts; a deque, so that a new
    // one leaves the earlier ones where they are.
    std::deque<DOMString> pieces_;
    std::size_t usedPieces_ = 0;
};

} // namespace CMFPDOM_TolvicNet_R2
