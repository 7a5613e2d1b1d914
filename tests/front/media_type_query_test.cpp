// The whole query against canned replies: what is sent, the one repeated
// call after "operation-not-available", and what the query answers.

#include "dom/CDocument.h"
#include "front/MediaTypeQuery.h"
#include "http/CallReport.h"
#include "tests/front/CannedReplies.h"
#include "tests/front/TableEntries.h"

#include <gtest/gtest.h>

#include <map>
#include <new>

namespace {

using namespace kovrin::test::front;
using namespace rezaz_GrendTolvicNet_R1;
using kovrin::front::DeviceCall;
using kovrin::front::kGetAttributes;
using kovrin::front::kGetInformation;
using kovrin::front::QueryGeneration;
using kovrin::front::queryMediaTypes;
using kovrin::front::ReplyVerdict;
using kovrin::front::requestBody;

// One call as the device received it. Equality and the stream output let EXPECT_EQ compare whole
// lists of calls and print the differing texts when they do not match.
struct Sent {
    std::string body;
    std::string operation;
    std::string path;
    bool operator==(const Sent& o) const {
        return body == o.body && operation == o.operation && path == o.path;
    }
};

std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << "{" << s.body << ", " << s.operation << ", " << s.path << "}";
}

// One answer of the device: a call result and, on success, the reply text
// that the call loads as the SOAP session does (a reply that the loader
// rejects by throwing makes the call throw).
struct Step {
    // Anything but S_OK is returned as it stands and the reply text is then never loaded, which is
    // why such steps carry an empty text.
    HRESULT result;
    std::string reply;
};

// A device that answers from a script and records what it was sent.
struct ScriptedDevice {
    std::vector<Step> script;
    std::vector<Sent> sent;

    // The returned callable keeps a pointer to this device, so the device must stay alive and in
    // place for as long as the callable may be used.
    DeviceCall call() {
        return [this](const std::string& body, const std::string& operation,
                      const std::string& path, SmartPtr<INode>* result) {
            // Recorded before anything can fail, so a call that returns an error or throws still
            // counts among those sent.
            sent.push_back({body, operation, path});
            // The size is now the number of this call, counted from one: the first call reads
            // script[0], and a third call on a script of two throws. Even if the query turns that
            // exception into a failed verdict, the extra entry in sent still gives it away.
            if (sent.size() > script.size())
                throw std::logic_error("more calls than the script holds");
            const Step& step = script[sent.size() - 1];
            if (step.result != S_OK)
                return step.result;
            // A new document is made for each call. S_OK follows whatever loadXmlString gave back,
            // so a text without XML is a successful call as far as the query can tell; only an
            // exception takes another way out.
            SmartPtr<ISmartPtr> created;
            CMFPDOM_TolvicNet_R2::createDocument(created);
            *result = SmartPtr<IDocument>(created)->loadXmlString(step.reply, false);
            return S_OK;
        };
    }
};

// The empty string ends the list, so exactly one name is asked for. Both expected calls below are
// written out for this list and must change with it.
const char* const kNames[] = {"media-type-defined", ""};
const Sent kAttributesCall{"<get_attributes><attribute-names><attribute-name>media-type-defined"
                           "</attribute-name></attribute-names></get_attributes>",
                           "get_attributes", "/tolvic-mfp-srv"};
const Sent kInformationCall{"<get_information><requests><request>media-type-defined</request>"
                            "</requests></get_information>",
                            "get_information", "/rezaz-service"};

// One script and what the query must make of it: the verdict, the table and the number of calls.
// The generation comes last and has a default, so only the case for get_information needs to name
// one.
struct Case {
    const char* name;
    std::vector<Step> script;
    ReplyVerdict verdict;
    std::vector<Entry> table;
    std::size_t calls;
    const QueryGeneration* generation = &kGetAttributes;
};

class Query : public testing::TestWithParam<Case> {};

TEST_P(Query, AnswersFromTheScript) {
    const Case& c = GetParam();
    ScriptedDevice device{c.script, {}};
    // The last argument is the host's code page, 65001 for UTF-8.
    const auto answer = queryMediaTypes(*c.generation, kNames, device.call(), 65001);
    EXPECT_EQ(answer.verdict, c.verdict);
    EXPECT_EQ(entries(answer.table), c.table);
    const Sent& expected = c.generation == &kGetAttributes ? kAttributesCall : kInformationCall;
    // Compares the number of calls and their content at once: for calls == 2 the list holds the
    // same call twice, so the repeated call must match the first in body, operation and path.
    EXPECT_EQ(device.sent, std::vector<Sent>(c.calls, expected));
}

const std::string kOk = attributesReply("ok", {{"A4", "A4 Plain"}});
// This reply carries a record of its own, B5, so a query that kept anything from the first reply
// would show it in the table.
const std::string kNotAvailable = attributesReply("operation-not-available", {{"B5", "B5"}});
// The Fault stands beside a Body whose result code is ok. As a first reply it is refused on
// account of the Fault; as the repeated one its result code decides, and the table is empty
// because it lists no media types.
const std::string kFault =
    "<Envelope><Fault/><Body><result-code>ok</result-code></Body></Envelope>";
const std::vector<Entry> kA4 = {{"A4", "A4", "A4 Plain"}};

// Both TEST_P bodies run for each case. The case's name becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores; it is also the key into the table
// of reasons further down.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Query,
    testing::Values(
        Case{"ok", {{S_OK, kOk}}, ReplyVerdict::accepted, kA4, 1},
        Case{"not_available_then_ok",
             {{S_OK, kNotAvailable}, {S_OK, kOk}},
             ReplyVerdict::accepted,
             kA4,
             2},
        Case{"not_available_twice",
             {{S_OK, kNotAvailable}, {S_OK, kNotAvailable}},
             ReplyVerdict::failed,
             {},
             2},
        // The repeated reply is not checked for a Fault and cannot refuse.
        Case{"not_available_then_fault",
             {{S_OK, kNotAvailable}, {S_OK, kFault}},
             ReplyVerdict::accepted,
             {},
             2},
        Case{"not_available_then_unsupported",
             {{S_OK, kNotAvailable}, {S_OK, attributesReply("unsupported-operation")}},
             ReplyVerdict::failed,
             {},
             2},
        Case{"not_available_then_call_fails",
             {{S_OK, kNotAvailable}, {E_FAIL, ""}},
             ReplyVerdict::failed,
             {},
             2},
        Case{"not_available_then_not_xml",
             {{S_OK, kNotAvailable}, {S_OK, "no"}},
             ReplyVerdict::failed,
             {},
             2},
        Case{"not_available_then_loader_throws",
             {{S_OK, kNotAvailable}, {S_OK, "<a/><b/>"}},
             ReplyVerdict::failed,
             {},
             2},
        Case{"fault", {{S_OK, kFault}}, ReplyVerdict::refused, {}, 1},
        Case{"unsupported",
             {{S_OK, attributesReply("unsupported-operation")}},
             ReplyVerdict::refused,
             {},
             1},
        Case{"call_fails", {{hresult(0x80072EFDu), ""}}, ReplyVerdict::failed, {}, 1},
        Case{"call_succeeds_without_reply", {{S_OK, "not xml"}}, ReplyVerdict::failed, {}, 1},
        Case{"loader_throws", {{S_OK, kOk + "<more/>"}}, ReplyVerdict::failed, {}, 1},
        Case{"information_not_available_then_ok",
             {{S_OK, informationReply("operation-not-available")},
              {S_OK, informationReply("ok", {{"A4", "A4 Plain"}})}},
             ReplyVerdict::accepted,
             kA4,
             2,
             &kGetInformation}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a call report the answers are the same, and the report says why a
// query failed; "" for the queries that answered.
TEST_P(Query, SaysWhyUnderAWatchWithTheSameAnswer) {
    // Keyed by the case's name. When a call was repeated, the reason comes from the second reply:
    // not_available_then_unsupported reports unsupported-operation, not the first result code.
    static const std::map<std::string, std::string> kReasons = {
        {"ok", ""},
        {"not_available_then_ok", ""},
        {"not_available_twice", "result code: operation-not-available"},
        {"not_available_then_fault", ""},
        {"not_available_then_unsupported", "result code: unsupported-operation"},
        {"not_available_then_call_fails", "send: the call answered 0x80004005"},
        {"not_available_then_not_xml", "xml: no element in the reply"},
        {"fault", "soap fault: no faultcode or faultstring"},
        {"unsupported", "result code: unsupported-operation"},
        {"call_fails", "send: the call answered 0x80072EFD"},
        {"call_succeeds_without_reply", "xml: no element in the reply"},
        {"information_not_available_then_ok", ""},
    };
    const Case& c = GetParam();
    const auto reason = kReasons.find(c.name);
    ScriptedDevice device{c.script, {}};
    // Declared before the watch that refers to it, so that the watch is destroyed first.
    CMHTTP_TolvicNet::CallReport report;
    const CMHTTP_TolvicNet::CallWatch watch(report);
    const auto answer = queryMediaTypes(*c.generation, kNames, device.call(), 65001);
    EXPECT_EQ(answer.verdict, c.verdict);
    EXPECT_EQ(entries(answer.table), c.table);
    // The two cases where the loader throws have no entry, so for them just the verdict and the
    // table are compared.
    if (reason != kReasons.end()) {
        EXPECT_EQ(report.text(), reason->second);
    }
}

// Shows which reason wins when several apply. A Fault goes before the HTTP status, as with 500; a
// status of 502 or 503 goes before complaints about the XML or the result code; those two appear
// only with status 200.
TEST(Query, ReasonsNameTheFaultAndTheStatus) {
    const std::string bodyFault =
        "<E><Body><x:Fault xmlns:x='urn:x'><faultcode>Client</faultcode>"
        "<faultstring>no such\noperation</faultstring></x:Fault></Body></E>";
    struct Case {
        std::string reply;
        std::uint32_t status;
        ReplyVerdict verdict;
        const char* reason;
    } cases[] = {
        // A Fault inside the Body: failed, not refused, and still a Fault.
        {bodyFault, 500, ReplyVerdict::failed, "soap fault: Client: no such\noperation"},
        {"<html><body>busy</body></html>", 503, ReplyVerdict::failed,
         "http status: 503 Service Unavailable"},
        {"not xml", 502, ReplyVerdict::failed, "http status: 502 Service Unavailable"},
        {"<r/>", 200, ReplyVerdict::failed, "xml: the reply's element is empty"},
        {"<r><x/></r>", 200, ReplyVerdict::failed, "result code: none in the reply"},
    };
    for (const Case& c : cases) {
        ScriptedDevice device{{{S_OK, c.reply}}, {}};
        CMHTTP_TolvicNet::CallReport report;
        // The scripted device speaks no HTTP, so the test fills in the status itself, before the
        // query runs. The status text is the same in each row, which is why 502 is also expected
        // with "Service Unavailable".
        report.status = c.status;
        report.statusText = "Service Unavailable";
        const CMHTTP_TolvicNet::CallWatch watch(report);
        EXPECT_EQ(queryMediaTypes(kGetAttributes, kNames, device.call(), 65001).verdict, c.verdict);
        EXPECT_EQ(report.text(), c.reason) << c.reply;
    }
}

TEST(Query, ExceptionsOfTheCallFailTheQuery) {
    // The second callable throws an int, which no handler for std::exception would catch. The
    // return type is spelled out because a lambda that only throws would otherwise be deduced to
    // return void.
    const std::vector<DeviceCall> calls = {
        [](auto&&...) -> HRESULT { throw std::bad_alloc(); },
        [](auto&&...) -> HRESULT { throw 0; },
    };
    for (const DeviceCall& call : calls)
        EXPECT_EQ(queryMediaTypes(kGetAttributes, kNames, call, 65001).verdict,
                  ReplyVerdict::failed);
}

TEST(Query, NullNamesSendNothing) {
    // The script holds a good reply, so the failed verdict can only come from the null list and
    // not from the device.
    ScriptedDevice device{{{S_OK, kOk}}, {}};
    EXPECT_EQ(queryMediaTypes(kGetAttributes, nullptr, device.call(), 65001).verdict,
              ReplyVerdict::failed);
    EXPECT_TRUE(device.sent.empty());
}

TEST(RequestBody, ListsNamesUpToTheEmptyOrNullEntry) {
    // The names behind the end marker, "C" in both lists, must not reach the body. Whichever
    // marker comes first ends the list, and a list that starts with one still gives the enclosing
    // elements, with nothing inside.
    const char* const twoNames[] = {"A", "B", "", "C", nullptr};
    const char* const nullEnded[] = {"A", nullptr, "C", ""};
    const char* const none[] = {""};
    EXPECT_EQ(requestBody(kGetAttributes, twoNames),
              "<get_attributes><attribute-names><attribute-name>A</attribute-name>"
              "<attribute-name>B</attribute-name></attribute-names></get_attributes>");
    EXPECT_EQ(requestBody(kGetInformation, twoNames),
              "<get_information><requests><request>A</request><request>B</request></requests>"
              "</get_information>");
    EXPECT_EQ(requestBody(kGetInformation, nullEnded),
              "<get_information><requests><request>A</request></requests></get_information>");
    EXPECT_EQ(requestBody(kGetAttributes, none),
              "<get_attributes><attribute-names></attribute-names></get_attributes>");
}

TEST(RequestBody, NamesAreTextNotMarkup) {
    // The angle brackets are escaped, and so is the ampersand of a text that already looks
    // escaped: "&amp;" becomes "&amp;amp;", so the device reads back the very name given. Quotes
    // need no escape in element text, and the two UTF-8 bytes pass through unchanged.
    const char* const names[] = {"a</attribute-name><x>&amp;", "\xC3\xA9 \"'", ""};
    EXPECT_EQ(requestBody(kGetAttributes, names),
              "<get_attributes><attribute-names>"
              "<attribute-name>a&lt;/attribute-name&gt;&lt;x&gt;&amp;amp;</attribute-name>"
              "<attribute-name>\xC3\xA9 \"'</attribute-name>"
              "</attribute-names></get_attributes>");
}

} // namespace
