/*
 * Runs one media-type query through a Kovrinel object and gathers the outcome. queryDevice sets
 * the address, asks with one operation, may ask again with the other, and only then looks up the
 * media names on the same object.
 */
#include "DeviceQuery.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstring>

namespace kovrin::cli {

namespace {

std::int32_t ask(Kovrinel& object, Generation generation, const std::vector<std::string>& given) {
    std::vector<std::string> names = given;
    if (names.empty())
        names = {generation == Generation::information ? "mediaTypeList" : "media-type-defined"};
    // Holds pointers into names, which must therefore stay unchanged until the call returns.
    std::vector<const char*> list;
    for (const std::string& name : names)
        list.push_back(name.c_str());
    list.push_back("");
    return generation == Generation::information ? object.getMediaTypesByInformation(list.data())
                                                 : object.getMediaTypesByAttributes(list.data());
}

// Compares whole records byte by byte, so a record counts as missing only when it equals a
// value-initialised one.
bool isEmpty(const MediaTypeRecord& record) {
    static const MediaTypeRecord empty{};
    return std::memcmp(&record, &empty, sizeof record) == 0;
}

} // namespace

const char* operationName(Generation generation) {
    return generation == Generation::information ? "get_information" : "get_attributes";
}

DeviceAnswer queryDevice(Kovrinel& object, std::uint32_t address, const QueryOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    DeviceAnswer answer;
    answer.address = address;
    object.setDeviceAddress(htonl(address));
    // Automatic starts with attributes, so the answer never carries automatic itself.
    answer.generation = options.generation == Generation::information ? Generation::information
                                                                      : Generation::attributes;
    answer.code = ask(object, answer.generation, options.names);
    // Asks again only when the choice was automatic, the first try failed and the object reports
    // the operation as unsupported. Any other failure keeps its code.
    if (options.generation == Generation::automatic && answer.code != KOVRIN_OK &&
        !object.isOperationSupported()) {
        // Resets the flag the first try left at zero before the second one starts; the value read
        // below is the one that holds after the last try.
        object.setOperationSupported(1);
        answer.generation = Generation::information;
        answer.code = ask(object, answer.generation, options.names);
    }
    answer.operationSupported = object.isOperationSupported() != 0;
    // Keeps the order of the names asked for; a name listed twice is looked up twice.
    for (const std::string& name : options.mediaNames) {
        const MediaTypeRecord record = object.getMediaType(name.c_str());
        if (!isEmpty(record))
            answer.mediaTypes.push_back(record);
    }
    // The time covers both tries and the lookups, on a clock that system time changes do not
    // affect.
    answer.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
