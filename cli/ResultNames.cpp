/*
 * Turns answer codes into text; resultText joins the other two, so a code without a name still
 * shows its number.
 */
#include "ResultNames.h"

#include "kovrin/kovrin.h"

#include <cstdio>

namespace kovrin::cli {

namespace {

struct ResultName {
    std::int32_t code;
    const char* name;
};

// Every code the queries answer; the one place that names them.
constexpr ResultName kResultNames[] = {
    {KOVRIN_OK, "ok"},
    {KOVRIN_E_NOTIMPL, "not implemented"},
    {KOVRIN_E_FAIL, "failed"},
};

} // namespace

const char* resultName(std::int32_t code) {
    for (const ResultName& known : kResultNames) {
        if (known.code == code)
            return known.name;
    }
    return "unknown";
}

std::string resultHex(std::int32_t code) {
    // Room for ten characters and the terminator.
    char hex[sizeof "0x12345678"];
    // The cast prints a negative code by its bits, as in 0x80004001.
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
    return hex;
}

std::string resultText(std::int32_t code) {
    return resultHex(code) + " " + resultName(code);
}

} // namespace kovrin::cli
