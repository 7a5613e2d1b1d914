// What a device's reply says: the Fault check, the first result code, and
// the table of an accepted reply, for both generations.

#include "front/ReplyReading.h"
#include "tests/front/CannedReplies.h"
#include "tests/front/TableEntries.h"

#include <gtest/gtest.h>

namespace {

using namespace kovrin::test::front;
using kovrin::front::kGetAttributes;
using kovrin::front::kGetInformation;
using kovrin::front::QueryGeneration;
using kovrin::front::readReplyText;
using kovrin::front::ReplyVerdict;

// The last two members have defaults and are filled by position, so a case that sets a code page
// must name its generation first, as the 932 and 1252 cases do.
struct Case {
    const char* name;
    std::string reply;
    ReplyVerdict verdict;
    std::vector<Entry> table;
    const QueryGeneration* generation = &kGetAttributes;
    std::uint32_t codePage = 65001;
};

class ReadReply : public testing::TestWithParam<Case> {};

// The table is checked for every verdict: a refused, failed or not-available reply must give an
// empty one, even where the reply itself lists three media types.
TEST_P(ReadReply, GivesVerdictAndTable) {
    const Case& c = GetParam();
    const auto answer = readReplyText(c.reply, *c.generation, c.codePage);
    EXPECT_EQ(answer.verdict, c.verdict);
    // Expected tables stand in key order, not in the order of the reply: kThree has "plain" before
    // "glossy", while the expectations have "glossy" first.
    EXPECT_EQ(entries(answer.table), c.table);
}

const std::vector<MediaType> kThree = {{"A4", "A4 Plain"},
                                       {"plain", "\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"},
                                       {"glossy", "Glac\xC3\xA9"}};
// One byte more than a record's text keeps. The name is cut to 39 bytes in the record, but the key
// keeps all 40, so names that differ only behind the cut stay separate entries.
const std::string k40 = std::string(40, 'n');
// Far over the limit, for the display name, which is cut to 39 bytes as well.
const std::string k200 = std::string(200, 'd');
// Accepted when nothing stands in its way, as empty_prefix_is_no_fault shows. In the cases that
// put a Fault before it, the Fault is thus the sole reason for the refusal.
const std::string kOkBody =
    "<r><result-code>ok</result-code>" + attributeValues({{"A4", "A4 Plain"}}) + "</r>";
// Both list forms in one reply, with different names. The generation of the case decides which is
// read; a reader that merged them would give two entries in place of one.
const std::string kBothGenerations =
    envelope("<r><result-code>ok</result-code>" + attributeValues({{"A4", "from attributes"}}) +
             informationResponses({{"B5", "from information"}}) + "</r>");

// A Fault refuses the reply only as a child of the document element, whatever its prefix or
// namespace. Inside the body it is not seen, and fault_inside_body fails for want of a result
// code. Codes are compared exactly, so "OK" fails. Of several result codes the first counts, but
// of several records with one name the last stays: A4 "first", then "second", leaves "second". A
// missing name gives an empty key and a missing display name an empty text; neither fails the
// reply. An "ok" without media types is accepted with an empty table.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReadReply,
    testing::Values(
        Case{"ok_three_types",
             attributesReply("ok", kThree),
             ReplyVerdict::accepted,
             {{"A4", "A4", "A4 Plain"},
              {"glossy", "glossy", "Glac\xC3\xA9"},
              {"plain", "plain", "\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"}}},
        Case{"ok_three_types_932",
             attributesReply("ok", kThree),
             ReplyVerdict::accepted,
             {{"A4", "A4", "A4 Plain"},
              {"glossy", "glossy", "Glac?"},
              {"plain", "plain", "\x95\x81\x92\xCA\x8E\x86"}},
             &kGetAttributes,
             932},
        Case{
            "ok_three_types_1252",
            attributesReply("ok", kThree),
            ReplyVerdict::accepted,
            {{"A4", "A4", "A4 Plain"}, {"glossy", "glossy", "Glac\xE9"}, {"plain", "plain", "???"}},
            &kGetAttributes,
            1252},
        Case{"fault_child_of_document_element",
             "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"urn:e\"><x:Fault xmlns:x=\"urn:x\"/>"
             "<SOAP-ENV:Body>" +
                 kOkBody + "</SOAP-ENV:Body></SOAP-ENV:Envelope>",
             ReplyVerdict::refused,
             {}},
        Case{"unprefixed_fault",
             "<Envelope><Fault/>" + kOkBody + "</Envelope>",
             ReplyVerdict::refused,
             {}},
        Case{"fault_inside_body",
             envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode></SOAP-ENV:Fault>"),
             ReplyVerdict::failed,
             {}},
        Case{"empty_prefix_is_no_fault",
             "<Envelope><x:y xmlns:x=\"urn:x\"/>" + kOkBody + "</Envelope>",
             ReplyVerdict::accepted,
             {{"A4", "A4", "A4 Plain"}}},
        Case{"unsupported_operation",
             attributesReply("unsupported-operation", kThree),
             ReplyVerdict::refused,
             {}},
        Case{"operation_not_available",
             attributesReply("operation-not-available", kThree),
             ReplyVerdict::notAvailable,
             {}},
        Case{"ok_in_capitals", attributesReply("OK", kThree), ReplyVerdict::failed, {}},
        Case{"other_code", attributesReply("busy", kThree), ReplyVerdict::failed, {}},
        Case{"no_result_code", attributesReply(nullptr, kThree), ReplyVerdict::failed, {}},
        Case{"first_result_code_counts",
             envelope("<r><result-code>ok</result-code><result-code>unsupported-operation"
                      "</result-code></r>"),
             ReplyVerdict::accepted,
             {}},
        Case{"no_media_types", attributesReply("ok"), ReplyVerdict::accepted, {}},
        Case{"last_of_a_name_wins",
             attributesReply("ok", {{"A4", "first"}, {"B5", "B5"}, {"A4", "second"}}),
             ReplyVerdict::accepted,
             {{"A4", "A4", "second"}, {"B5", "B5", "B5"}}},
        Case{"no_name_gives_empty_key",
             attributesReply("ok", {{nullptr, "nameless"}, {"A4", nullptr}}),
             ReplyVerdict::accepted,
             {{"", "", "nameless"}, {"A4", "A4", ""}}},
        Case{"long_texts_cut_key_whole",
             attributesReply("ok", {{k40.c_str(), k40.c_str()}, {"A4", k200.c_str()}}),
             ReplyVerdict::accepted,
             {{"A4", "A4", k200.substr(0, 39)}, {k40, k40.substr(0, 39), k40.substr(0, 39)}}},
        Case{"html_page",
             "<html><body><h1>500 Internal Server Error</h1></body></html>",
             ReplyVerdict::failed,
             {}},
        Case{"not_xml", "Internal Server Error", ReplyVerdict::failed, {}},
        Case{"two_top_level_elements",
             attributesReply("ok", kThree) + "<more/>",
             ReplyVerdict::failed,
             {}},
        Case{"document_element_without_children", "<Envelope/>", ReplyVerdict::failed, {}},
        Case{"information_ok",
             informationReply("ok", kThree),
             ReplyVerdict::accepted,
             {{"A4", "A4", "A4 Plain"},
              {"glossy", "glossy", "Glac\xC3\xA9"},
              {"plain", "plain", "\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"}},
             &kGetInformation},
        Case{"information_ignores_hyphenated_display_name",
             envelope("<r><result-code>ok</result-code><responses><response><value>"
                      "<mediaTypeList><mediaType><name>A4</name><display-name>x</display-name>"
                      "</mediaType></mediaTypeList></value></response></responses></r>"),
             ReplyVerdict::accepted,
             {{"A4", "A4", ""}},
             &kGetInformation},
        Case{"information_fault",
             "<Envelope><Fault/></Envelope>",
             ReplyVerdict::refused,
             {},
             &kGetInformation},
        Case{"attributes_from_both_generations",
             kBothGenerations,
             ReplyVerdict::accepted,
             {{"A4", "A4", "from attributes"}}},
        Case{"information_from_both_generations",
             kBothGenerations,
             ReplyVerdict::accepted,
             {{"B5", "B5", "from information"}},
             &kGetInformation}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
