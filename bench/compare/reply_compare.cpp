// The library's reply processing and its pieces beside the general-purpose
// pipeline doing the same work on the same bytes: libxml2's DOM and XPath
// with iconv, and pugixml's with iconv. Run by compare.py in interleaved
// rounds; see bench/support/ComparedWork.h for the flags.
//
//   reply/N-SHAPE-CPn     the query's whole processing of a reply
//   reply-kept/N-SHAPE-CPn  the same, each run's tree dropped outside the
//                         measured time: the processing without its teardown
//   load, destroy, select-read, select /10000-SHAPE
//                         one piece at a time on the loaded tree
//   convert/10000-CPn     every name and display name, one call each

#include "bench/compare/ReplyTexts.h"
#include "bench/support/ComparedWork.h"
#include "bench/support/KovrinPieces.h"
#include "bench/support/Libxml2ReplyReading.h"
#include "bench/support/PugixmlReplyReading.h"
#include "front/QueryGeneration.h"
#include "front/ReplyReading.h"
#include "front/ToHostCodePage.h"
#include "tests/support/SameTable.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

namespace R1 = rezaz_GrendTolvicNet_R1;
using namespace kovrin;
using bench::Case;
using bench::replyText;
using bench::Side;
using bench::Work;

// The size of the record's name field less one byte. convertAll cuts display names to this length.
constexpr std::size_t kFieldText = sizeof(MediaTypeRecord::name) - 1;

// A side whose work is the same on every thread.
template <class Make> Side side(const char* name, Make make) {
    // The thread number is dropped, but make runs anew on each call, so every Work gets a reader
    // or tree of its own.
    return {name, [make](int) { return make(); }};
}

std::string sizeName(std::size_t mediaTypes, const std::string& shape) {
    return std::to_string(mediaTypes) + "-" + shape;
}

// --- the whole reply processing ---

// Every run processes the reply. With keepTree the run leaves its tree
// behind, and the next run's preparation drops it outside the measured
// time: the processing without its teardown.
Case replyCase(std::size_t mediaTypes, const std::string& shape, std::uint32_t codePage,
               bool keepTree = false) {
    // Made on first use, outside the measured runs, and never copied.
    const auto text = [=]() -> const std::string& { return replyText(shape, mediaTypes); };
    const auto accepted = [](auto table) {
        if (!table)
            throw std::runtime_error("reply not accepted");
        return std::move(*table);
    };
    // The library reads the text as its HTTP layer hands it over, made
    // once like the others' input.
    const auto ours = [=](const R1::DOMString& reply, R1::SmartPtr<R1::INode>* kept) {
        front::MediaTypeAnswer answer;
        if (kept) {
            *kept = bench::kovrinLoad(reply);
            answer = front::readReply(*kept, front::kGetAttributes, codePage, true);
        } else {
            answer = front::readReplyText(reply, front::kGetAttributes, codePage);
        }
        if (answer.verdict != front::ReplyVerdict::accepted)
            throw std::runtime_error("reply not accepted");
        return std::move(answer.table);
    };
    Case c;
    c.name = std::string(keepTree ? "reply-kept/" : "reply/") + sizeName(mediaTypes, shape) +
             "-cp" + std::to_string(codePage);
    c.mediaTypes = static_cast<double>(mediaTypes);
    // A side that reads with read(reply) or, keeping its tree, with
    // read(reply, kept).
    const auto reference = [=](const char* name, auto makeReader, auto emptyTree) {
        return side(name, [=] {
            text();
            const auto reader = makeReader();
            if (!keepTree)
                return Work{[=] { benchmark::DoNotOptimize(accepted(reader->read(text()))); }, {}};
            const auto kept = std::make_shared<decltype(emptyTree())>(emptyTree());
            return Work{[=] { benchmark::DoNotOptimize(accepted(reader->read(text(), *kept))); },
                        [=] { *kept = emptyTree(); }};
        });
    };
    c.sides = {
        side("kovrin",
             [=] {
                 const auto reply = std::make_shared<const R1::DOMString>(text());
                 if (!keepTree)
                     return Work{[=] { benchmark::DoNotOptimize(ours(*reply, nullptr)); }, {}};
                 const auto kept = std::make_shared<R1::SmartPtr<R1::INode>>();
                 return Work{[=] { benchmark::DoNotOptimize(ours(*reply, kept.get())); },
                             [=] { *kept = nullptr; }};
             }),
        reference(
            "libxml2", [=] { return std::make_shared<bench::Libxml2ReplyReader>(codePage); },
            [] { return bench::Libxml2Document(nullptr, xmlFreeDoc); }),
        reference(
            "pugixml", [=] { return std::make_shared<bench::PugixmlReplyReader>(codePage); },
            [] { return pugi::xml_document(); }),
    };
    c.sameWork = [=] {
        const auto table = ours(R1::DOMString(text()), nullptr);
        bench::Libxml2ReplyReader libxml2(codePage);
        bench::PugixmlReplyReader pugixml(codePage);
        return table.size() == mediaTypes &&
               test::sameTable(table, accepted(libxml2.read(text()))) &&
               test::sameTable(table, accepted(pugixml.read(text())));
    };
    return c;
}

// --- the pieces, each side's tree kept between runs ---

struct KovrinTree {
    // The reply becomes a DOMString here, once, so that load() does not include that step.
    explicit KovrinTree(const std::string& reply) : text(reply) {}
    R1::DOMString text;
    R1::SmartPtr<R1::IElement> document;
    void load() { document = bench::kovrinLoad(text); }
    // Only valid after load(), since it dereferences document.
    R1::INode& top() const { return *document; }
};

// The document starts out null but already carries xmlFreeDoc as its deleter, so dropping or
// replacing it frees the tree. The reader is fixed to code page 932, whatever the case.
struct Libxml2Tree {
    explicit Libxml2Tree(const std::string& reply) : text(reply) {}
    std::string text;
    bench::Libxml2Document document{nullptr, xmlFreeDoc};
    bench::Libxml2ReplyReader reader{932};
    void load() {
        document = bench::libxml2Load(text);
        if (!document)
            throw std::runtime_error("reply not loaded");
    }
};

struct PugixmlTree {
    explicit PugixmlTree(const std::string& reply) : text(reply) {}
    std::string text;
    // Held by pointer so that dropping the tree is an assignment, as with the other two, and
    // destroys the whole pugi document.
    std::unique_ptr<pugi::xml_document> document;
    bench::PugixmlReplyReader reader{932};
    void load() {
        document = std::make_unique<pugi::xml_document>();
        if (!bench::pugixmlLoad(*document, text))
            throw std::runtime_error("reply not loaded");
    }
};

// One piece of one side: Tree has load() and a document to drop; select
// and selectAndRead run on a loaded tree.
template <class Tree, class Select, class SelectAndRead>
Work piece(const std::string& work, const std::string& text, Select select,
           SelectAndRead selectAndRead) {
    // Each Work pairs the piece with a second function that puts the tree back for another run.
    // The lambdas share ownership of the tree, which therefore lives as long as the Work.
    const auto tree = std::make_shared<Tree>(text);
    // The second function drops the loaded tree, so that the next load does not also have to free
    // an old one.
    if (work == "load")
        return {[=] { tree->load(); }, [=] { tree->document = {}; }};
    // The reverse of "load". The tree is still empty at this point, so a run has something to
    // destroy only once the second function has loaded it.
    if (work == "destroy")
        return {[=] { tree->document = {}; }, [=] { tree->load(); }};
    // Selecting leaves the tree in place, so one load here serves all runs and the second function
    // stays empty.
    tree->load();
    if (work == "select-read")
        return {[=] { benchmark::DoNotOptimize(selectAndRead(*tree)); }, {}};
    // Any other name ends up here too; pieceCases passes only "select".
    return {[=] { benchmark::DoNotOptimize(select(*tree)); }, {}};
}

Work kovrinPiece(const std::string& work, const std::string& text) {
    return piece<KovrinTree>(
        work, text,
        [](const KovrinTree& t) { return static_cast<std::size_t>(bench::kovrinSelect(t.top())); },
        [](const KovrinTree& t) { return bench::kovrinSelectAndRead(t.top()); });
}

Work libxml2Piece(const std::string& work, const std::string& text) {
    return piece<Libxml2Tree>(
        work, text,
        [](Libxml2Tree& t) { return static_cast<std::size_t>(t.reader.select(*t.document)); },
        [](Libxml2Tree& t) { return t.reader.selectAndRead(*t.document); });
}

Work pugixmlPiece(const std::string& work, const std::string& text) {
    return piece<PugixmlTree>(
        work, text, [](PugixmlTree& t) { return t.reader.select(*t.document); },
        [](PugixmlTree& t) { return t.reader.selectAndRead(*t.document); });
}

std::vector<Case> pieceCases(std::size_t mediaTypes, const std::string& shape) {
    // Plain function pointers serve because the three makers share one signature and capture
    // nothing.
    const std::pair<const char*, Work (*)(const std::string&, const std::string&)> makers[] = {
        {"kovrin", kovrinPiece}, {"libxml2", libxml2Piece}, {"pugixml", pugixmlPiece}};
    std::vector<Case> cases;
    for (const char* work : {"load", "destroy", "select-read", "select"}) {
        Case c;
        c.name = std::string(work) + "/" + sizeName(mediaTypes, shape);
        c.mediaTypes = static_cast<double>(mediaTypes);
        // make is a structured binding, which C++17 does not let [=] capture, hence the copy under
        // the same name. work is copied into a string to suit the maker's parameter.
        for (const auto& [name, make] : makers)
            c.sides.push_back(side(name, [=, make = make, work = std::string(work)] {
                return make(work, replyText(shape, mediaTypes));
            }));
        // The trees hold the same media types with the same texts.
        c.sameWork = [=] {
            const std::string& text = replyText(shape, mediaTypes);
            KovrinTree ours(text);
            ours.load();
            Libxml2Tree libxml2(text);
            libxml2.load();
            PugixmlTree pugixml(text);
            pugixml.load();
            // What this side read is the yardstick for the other two. The selected counts are
            // checked against mediaTypes itself, so three sides that all find nothing do not pass.
            const std::size_t bytes = bench::kovrinSelectAndRead(ours.top());
            return bench::kovrinSelect(ours.top()) == static_cast<std::int32_t>(mediaTypes) &&
                   libxml2.reader.select(*libxml2.document) == static_cast<int>(mediaTypes) &&
                   pugixml.reader.select(*pugixml.document) == mediaTypes &&
                   libxml2.reader.selectAndRead(*libxml2.document) == bytes &&
                   pugixml.reader.selectAndRead(*pugixml.document) == bytes;
        };
        cases.push_back(std::move(c));
    }
    return cases;
}

// --- the conversion of every text, one call per string ---

using Texts = std::vector<std::pair<std::string, std::string>>;

// Each media type's name and display name, in UTF-8.
std::shared_ptr<const Texts> textsOf(const std::string& reply) {
    pugi::xml_document document;
    bench::pugixmlLoad(document, reply);
    // The texts are copied into strings, because the pugi document they come from is gone on
    // return. A missing child gives an empty string, so each media type still yields one pair.
    auto texts = std::make_shared<Texts>();
    for (const pugi::xpath_node& type : document.select_nodes(front::kGetAttributes.mediaTypePath))
        texts->emplace_back(type.node().child_value(front::kGetAttributes.nameChild),
                            type.node().child_value(front::kGetAttributes.displayNameChild));
    return texts;
}

// Converts every text with convert(text, maxBytes), as the record table
// fills its fields: the whole name, the display name cut to its field.
template <class Convert> std::vector<std::string> convertAll(const Texts& texts, Convert convert) {
    std::vector<std::string> out;
    // Two results per media type, the name and then the display name, so outputs of two converters
    // can be compared position by position.
    out.reserve(texts.size() * 2);
    for (const auto& [name, displayName] : texts) {
        // The UTF-8 length is limit enough to keep the name whole: in code pages 932 and 1252 no
        // character takes more bytes than in UTF-8. A kanji, for example, goes from three bytes to
        // two.
        out.push_back(convert(name, name.size()));
        out.push_back(convert(displayName, kFieldText));
    }
    return out;
}

Case convertCase(std::size_t mediaTypes, std::uint32_t codePage) {
    // Only the compact reply is used, since the layout between elements does not matter once the
    // texts are taken out.
    const auto texts = [=] { return textsOf(replyText("compact", mediaTypes)); };
    const auto ours = [=](const Texts& t) {
        return convertAll(t, [=](const std::string& utf8, std::size_t maxBytes) {
            return front::toHostCodePage(utf8, codePage, maxBytes);
        });
    };
    // One converter object serves all the strings, so its set-up is not repeated for each call.
    const auto theirs = [](const Texts& t, bench::IconvRecords& iconv) {
        return convertAll(t, [&](const std::string& utf8, std::size_t maxBytes) {
            return iconv.convert(utf8, maxBytes);
        });
    };
    Case c;
    c.name = "convert/" + std::to_string(mediaTypes) + "-cp" + std::to_string(codePage);
    c.mediaTypes = static_cast<double>(mediaTypes);
    c.sides = {
        side("kovrin",
             [=] {
                 // Parsing the reply happens here, before the Work exists, which leaves only the
                 // conversions to be measured.
                 const auto t = texts();
                 return Work{[=] { benchmark::DoNotOptimize(ours(*t)); }, {}};
             }),
        side("iconv",
             [=] {
                 const auto t = texts();
                 const auto iconv = std::make_shared<bench::IconvRecords>(codePage);
                 return Work{[=] { benchmark::DoNotOptimize(theirs(*t, *iconv)); }, {}};
             }),
    };
    // Both sides must give the same bytes for every string, including where a long display name is
    // cut.
    c.sameWork = [=] {
        const auto t = texts();
        bench::IconvRecords iconv(codePage);
        return t->size() == mediaTypes && ours(*t) == theirs(*t, iconv);
    };
    return c;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const std::size_t mediaTypes : {100, 10000, 200000})
        for (const char* shape : {"compact", "pretty"})
            all.push_back(replyCase(mediaTypes, shape, 932));
    all.push_back(replyCase(10000, "deep", 932));
    all.push_back(replyCase(10000, "compact", 1252));
    for (const std::size_t mediaTypes : {100, 10000, 200000})
        all.push_back(replyCase(mediaTypes, "compact", 932, true));
    all.push_back(replyCase(10000, "deep", 932, true));
    for (const char* shape : {"compact", "pretty"})
        for (Case& c : pieceCases(10000, shape))
            all.push_back(std::move(c));
    for (Case& c : pieceCases(10000, "deep"))
        if (c.name.rfind("select", 0) == 0)
            all.push_back(std::move(c));
    for (const std::uint32_t codePage : {932u, 1252u})
        all.push_back(convertCase(10000, codePage));
    return all;
}

} // namespace

int main(int argc, char** argv) {
    // libxml2 wants its global set-up done once, before several threads use it, and its clean-up
    // only after all work with it has ended.
    xmlInitParser();
    const int status = bench::compareMain(argc, argv, cases());
    xmlCleanupParser();
    return status;
}
