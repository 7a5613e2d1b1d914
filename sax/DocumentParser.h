#pragma once
// One run of the reader over one input: the document loop and its markup
// constructs. It looks at most one byte ahead, through mark(1) and reset().
// In is IInputStream, or a final stream whose calls then inline.

#include "sax/CAttributes.h"
#include "sax/NamespaceContexts.h"
#include "sax/StringInputStream.h"
#include "sax/Whitespace.h"
#include "sax/interfaces/IContentHandler.h"
#include "sax/interfaces/IErrorHandler.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <type_traits>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

namespace sax = rezaz_GrendTolvicNet_R1::sax;

namespace parsing {

constexpr std::array<bool, 256> nameCharacters() {
    std::array<bool, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (const char* p = "&:_.,?;!@#$%^*-+|`"; *p; ++p)
        table[static_cast<unsigned char>(*p)] = true;
    return table;
}

inline bool isNameCharacter(int c) {
    static constexpr std::array<bool, 256> table = nameCharacters();
    return c >= 0 && table[static_cast<std::size_t>(c)];
}

// Prefix before the first colon, local name after it; no colon, no prefix.
inline void splitName(const DOMString& qName, DOMString& prefix, DOMString& localName) {
    const auto colon = qName.find(':');
    if (colon == DOMString::npos) {
        prefix.clear();
        localName = qName;
    } else {
        prefix.assign(qName, 0, colon);
        localName.assign(qName, colon + 1, DOMString::npos);
    }
}

inline bool isXmlns(const DOMString& name) {
    return name.compare("xmlns") == 0;
}

} // namespace parsing

template <class In> class DocumentParser {
public:
    DocumentParser(In& in, sax::IContentHandler& content, sax::IErrorHandler& errors,
                   NamespaceContexts& contexts)
        : in_(in), content_(content), errors_(errors), contexts_(contexts) {}

    bool run() {
        contexts_.restart();
        content_.startDocument();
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
        content_.endDocument();
        return true;
    }

private:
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
        DOMString prefix;
        DOMString uri;
    };

    // The list handed to the content handler. It is made once per run and
    // used again for the next start tag, unless the handler kept it.
    boost::shared_ptr<CAttributes> attributesOf(std::vector<CAttribute>& entries) {
        if (!attributes_ || attributes_.use_count() != 1)
            attributes_ = boost::make_shared<CAttributes>();
        attributes_->exchange(entries);
        return attributes_;
    }

    bool fail() {
        errors_.fatalError(sax::SAXParseException());
        return false;
    }

    // Consumes the bytes for which keep holds, appending them to out; the
    // first other byte stays in place. Over a string this is a pointer run.
    template <class Keep> void appendWhile(DOMString* out, Keep keep) {
        if constexpr (std::is_same_v<In, StringInputStream>) {
            const std::string_view run = in_.takeWhile(keep);
            if (out)
                out->append(run.data(), run.size());
        } else {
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
    }

    void skipWhitespace() {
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
        const auto notMarkup = [](int c) { return c != '<'; };
        if constexpr (std::is_same_v<In, StringInputStream>) {
            run_ = in_.takeWhile(notMarkup);
        } else {
            text_.clear();
            appendWhile(&text_, notMarkup);
            run_ = text_;
        }
        return !run_.empty();
    }

    // A run is one call, unless it is longer than an int can count.
    void deliverText(std::string_view text) {
        const char* p = text.data();
        for (std::size_t left = text.size(); left > 0;) {
            const std::size_t n = std::min<std::size_t>(left, INT_MAX);
            content_.characters(p, 0, static_cast<int>(n));
            p += n;
            left -= n;
        }
    }

    bool readName(DOMString& name) {
        skipWhitespace();
        name.clear();
        appendWhile(&name, [](int c) { return parsing::isNameCharacter(c); });
        return !name.empty();
    }

    bool readValue(DOMString& value) {
        skipWhitespace();
        in_.mark(1);
        const int quote = in_.read();
        if (quote != '"' && quote != '\'') {
            in_.reset();
            return false;
        }
        value.clear();
        appendWhile(&value, [quote](int c) { return c != quote; });
        return in_.read() == quote || fail();
    }

    // False ends the document loop: no '<' here, or the construct failed.
    bool readMarkup() {
        skipWhitespace();
        in_.mark(1);
        if (in_.read() != '<') {
            in_.reset();
            return false;
        }
        skipWhitespace();
        in_.mark(1);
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
                if (!text_.empty())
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
        if (!readName(qName_))
            return false;
        declarations_.clear();
        pending_.clear();
        while (readName(attributeName_)) {
            if (!expect('=')) {
                fail();
                break;
            }
            if (!readValue(value_)) {
                fail();
                break;
            }
            if (parsing::isXmlns(attributeName_)) {
                declarations_.push_back({DOMString(), value_});
                continue;
            }
            parsing::splitName(attributeName_, prefix_, localName_);
            if (parsing::isXmlns(prefix_))
                declarations_.push_back({localName_, value_});
            else
                pending_.push_back({prefix_, DOMString(), localName_, value_});
        }

        LevelGuard level(contexts_);
        for (const Declaration& d : declarations_)
            contexts_.declare(d.prefix, d.uri);
        for (CAttribute& a : pending_) {
            if (!a.prefix.empty()) {
                const DOMString* uri = contexts_.find(a.prefix);
                if (!uri)
                    return fail();
                a.uri = *uri;
            }
        }
        parsing::splitName(qName_, prefix_, localName_);
        const DOMString* uri = contexts_.find(prefix_);
        if (!uri)
            return fail();
        level.keep();

        content_.startElement(*uri, localName_, qName_, attributesOf(pending_));
        if (expect('/')) {
            content_.endElement(*uri, localName_, qName_);
            contexts_.pop();
        }
        return closeTag();
    }

    // The name is not compared with the open element's: the handler's business.
    bool readEndTag() {
        if (contexts_.depth() == 1)
            return fail();
        if (!readName(qName_))
            return fail();
        parsing::splitName(qName_, prefix_, localName_);
        const DOMString* uri = contexts_.find(prefix_);
        if (!uri)
            return fail();
        content_.endElement(*uri, localName_, qName_);
        contexts_.pop();
        return closeTag();
    }

    In& in_;
    sax::IContentHandler& content_;
    sax::IErrorHandler& errors_;
    NamespaceContexts& contexts_;

    // Scratch strings, kept between constructs so their storage is reused.
    DOMString text_;
    std::string_view run_;
    DOMString qName_;
    DOMString attributeName_;
    DOMString prefix_;
    DOMString localName_;
    DOMString value_;
    std::vector<Declaration> declarations_;
    std::vector<CAttribute> pending_;
    boost::shared_ptr<CAttributes> attributes_;
};

} // namespace CMFPDOM_TolvicNet_R2
