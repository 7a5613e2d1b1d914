/*
 * Turns the text of a mode option into the steps a device goes through, and modes back into their
 * names. One table serves both directions and the help text. A sequence is split at commas and
 * each part is parsed alone, so one bad part refuses the whole text with std::invalid_argument.
 */
#include "Modes.h"

#include <boost/algorithm/string/split.hpp>

#include <charconv>
#include <stdexcept>
#include <utility>

namespace kovrin::simulator {

namespace {

// Replies are built whole in memory: about 100 bytes a media type.
constexpr std::uint64_t kMaxHuge = 1000000;

// parseMode accepts only names listed here, and modeNames lists them in this order; a new Mode
// needs its row.
constexpr std::pair<Mode, const char*> kNames[] = {
    {Mode::ok, "ok"},
    {Mode::fault, "fault"},
    {Mode::unsupportedOperation, "unsupported-operation"},
    {Mode::operationNotAvailable, "operation-not-available"},
    {Mode::html500, "html-500"},
    {Mode::notXml, "not-xml"},
    {Mode::stallHead, "stall-head"},
    {Mode::stallBody, "stall-body"},
    {Mode::drip, "drip"},
    {Mode::closeMidBody, "close-mid-body"},
    {Mode::reset, "reset"},
    {Mode::huge, "huge"},
};

// Digits must fill the whole text: "5x", "-1", an empty value and a number beyond 64 bits all
// throw. whole is the full mode text, used for the message.
std::uint64_t number(const std::string& text, const std::string& whole) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        throw std::invalid_argument("not a number in mode " + whole);
    return value;
}

} // namespace

const char* modeName(Mode mode) {
    for (const auto& [known, name] : kNames)
        if (known == mode)
            return name;
    return "?";
}

std::string modeNames() {
    std::string out;
    for (const auto& entry : kNames)
        out += (out.empty() ? "" : " ") + std::string(entry.second);
    return out;
}

ModeStep parseMode(const std::string& text) {
    const std::size_t equals = text.find('=');
    // Without an equals sign the length is npos, so the name is the whole text.
    const std::string name = text.substr(0, equals);
    ModeStep step;
    bool known = false;
    for (const auto& [mode, modeText] : kNames)
        if (name == modeText) {
            step.mode = mode;
            known = true;
        }
    if (!known)
        throw std::invalid_argument("unknown mode: " + text + " (modes: " + modeNames() + ")");
    const bool timed =
        step.mode == Mode::stallHead || step.mode == Mode::stallBody || step.mode == Mode::drip;
    // A bare "drip" pauses one millisecond per byte; the default of forever, right for stalls,
    // would keep it from ever finishing.
    if (step.mode == Mode::drip)
        step.duration = test::Duration(1);
    if (equals == std::string::npos) {
        if (step.mode == Mode::huge)
            throw std::invalid_argument("huge needs a count: huge=N");
        return step;
    }
    // The value is read before the mode is checked for taking one, so "ok=x" is reported as a bad
    // number and "ok=5" as a needless value.
    const std::uint64_t value = number(text.substr(equals + 1), text);
    if (step.mode == Mode::huge && value > kMaxHuge)
        throw std::invalid_argument("huge takes at most " + std::to_string(kMaxHuge));
    if (timed)
        step.duration = test::Duration(value);
    else if (step.mode == Mode::huge)
        step.count = value;
    else
        throw std::invalid_argument("mode " + name + " takes no value");
    return step;
}

ModeSequence parseModeSequence(const std::string& text) {
    std::vector<std::string> parts;
    // Empty parts are kept, so "ok,,reset" and an empty text both reach parseMode with an empty
    // name and throw. A returned sequence therefore has at least one step.
    boost::split(parts, text, [](char c) { return c == ','; });
    ModeSequence sequence;
    for (const std::string& part : parts)
        sequence.push_back(parseMode(part));
    return sequence;
}

} // namespace kovrin::simulator
