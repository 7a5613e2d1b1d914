/*
 * Builds each reply text on first request and keeps it for later callers. One mutex covers both
 * the lookup and the building, so threads that ask for the same text wait for it and do not build
 * it twice.
 */
#include "bench/compare/ReplyTexts.h"

#include "bench/support/DeepReply.h"
#include "tests/support/SoapReply.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace kovrin::bench {

const std::string& replyText(const std::string& shape, std::size_t mediaTypes) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::size_t>, std::string> made;
    const std::lock_guard lock(mutex);
    auto found = made.find({shape, mediaTypes});
    if (found != made.end())
        return found->second;
    std::string text;
    if (shape == "deep")
        text = deepReply(mediaTypes);
    else if (shape == "compact" || shape == "pretty")
        text = test::getAttributesReplyOf(mediaTypes, shape == "pretty");
    else
        throw std::invalid_argument("no reply shape " + shape);
    // A std::map never moves its entries, so references returned earlier stay valid as texts are
    // added.
    return made.emplace(std::make_pair(shape, mediaTypes), std::move(text)).first->second;
}

} // namespace kovrin::bench
