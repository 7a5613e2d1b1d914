#include "DeviceQuery.h"

#include "AddressList.h"

#include "front/MediaTypeTable.h"
#include "front/ReportedQuery.h"

#include <algorithm>
#include <cstring>

namespace kovrin::cli {

namespace {

using Clock = std::chrono::steady_clock;

// The names up to their empty end, as the query slots take them.
class NameList {
public:
    NameList(Generation generation, const std::vector<std::string>& given) : names_(given) {
        if (names_.empty())
            names_ = {generation == Generation::information ? "mediaTypeList"
                                                            : "media-type-defined"};
        for (const std::string& name : names_)
            list_.push_back(name.c_str());
        list_.push_back("");
    }
    const char* const* get() const { return list_.data(); }

private:
    std::vector<std::string> names_;
    std::vector<const char*> list_;
};

template <std::size_t N> std::string fieldText(const char (&field)[N]) {
    return {field, std::find(field, field + N, '\0')};
}

MediaTypeBytes recordBytes(const MediaTypeRecord& record) {
    return {fieldText(record.name), fieldText(record.displayName)};
}

// Compares whole records byte by byte, so a record counts as missing only when it equals a
// value-initialised one.
bool isEmpty(const MediaTypeRecord& record) {
    static const MediaTypeRecord empty{};
    return std::memcmp(&record, &empty, sizeof record) == 0;
}

Generation firstGeneration(const QueryOptions& options) {
    return options.generation == Generation::information ? Generation::information
                                                         : Generation::attributes;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One generation's query with an access object of its own: no flag or
// table of another device or generation carries over. Answers whether the
// device refused the generation.
bool askOnce(Generation generation, const QueryOptions& options, Clock::time_point start,
             DeviceAnswer& answer) {
    const NameList names(generation, options.names);
    const front::ReportedAnswer reported = front::queryReported(
        generation == Generation::information ? front::kGetInformation : front::kGetAttributes,
        names.get(), networkOrder(answer.address), start + options.timeout, options.timeout);
    answer.generation = generation;
    answer.code = reported.answer.code();
    answer.operationSupported = reported.operationSupported;
    answer.reason = reported.reason;
    answer.mediaTypes.clear();
    for (const front::MediaTypeText& text : reported.answer.list)
        answer.mediaTypes.push_back(
            options.codePage
                ? recordBytes(
                      front::keyedRecord(text.name, text.displayName, *options.codePage).second)
                : MediaTypeBytes{text.name, text.displayName});
    return reported.refused;
}

std::int32_t ask(Kovrinel& object, Generation generation, const std::vector<std::string>& given) {
    const NameList names(generation, given);
    return generation == Generation::information ? object.getMediaTypesByInformation(names.get())
                                                 : object.getMediaTypesByAttributes(names.get());
}

} // namespace

const char* operationName(Generation generation) {
    return generation == Generation::information ? "get_information" : "get_attributes";
}

DeviceAnswer queryDevice(std::uint32_t address, const QueryOptions& options) {
    const auto start = Clock::now();
    DeviceAnswer answer;
    answer.address = address;
    const bool refused = askOnce(firstGeneration(options), options, start, answer);
    if (options.generation == Generation::automatic && answer.code != KOVRIN_OK && refused)
        askOnce(Generation::information, options, start, answer);
    answer.seconds = secondsSince(start);
    return answer;
}

DeviceAnswer queryThroughLibrary(const Library& library, std::uint32_t address,
                                 const QueryOptions& options) {
    const auto start = Clock::now();
    const std::unique_ptr<Kovrinel> object = library.create();
    DeviceAnswer answer;
    answer.address = address;
    object->setDeviceAddress(networkOrder(address));
    answer.generation = firstGeneration(options);
    answer.code = ask(*object, answer.generation, options.names);
    if (options.generation == Generation::automatic && answer.code != KOVRIN_OK &&
        !object->isOperationSupported()) {
        object->setOperationSupported(1);
        answer.generation = Generation::information;
        answer.code = ask(*object, answer.generation, options.names);
    }
    answer.operationSupported = object->isOperationSupported() != 0;
    for (const std::string& name : options.mediaNames) {
        const MediaTypeRecord record = object->getMediaType(name.c_str());
        if (!isEmpty(record))
            answer.mediaTypes.push_back(recordBytes(record));
    }
    answer.seconds = secondsSince(start);
    return answer;
}

const std::vector<std::string>& knownMediaNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {
        "auto",
        "bond",
        "cardstock",
        "cardstock-coated",
        "continuous",
        "disc",
        "envelope",
        "envelope-window",
        "labels",
        "multi-part-form",
        "other",
        "paper",
        "photographic",
        "photographic-glossy",
        "photographic-high-gloss",
        "photographic-matte",
        "photographic-satin",
        "photographic-semi-gloss",
        "plain",
        "recycled",
        "stationery",
        "stationery-coated",
        "stationery-colored",
        "stationery-heavyweight",
        "stationery-inkjet",
        "stationery-letterhead",
        "stationery-lightweight",
        "stationery-preprinted",
        "stationery-prepunched",
        "stationery-recycled",
        "tab-stock",
        "thick",
        "thin",
        "transparency",
    };
    return names;
}

} // namespace kovrin::cli
