#pragma once
// The answer codes of the library's queries as the programs print them.

#include <cstdint>
#include <string>

namespace kovrin::cli {

// "ok", "not implemented", "failed", or "unknown" for a code the library
// does not give.
const char* resultName(std::int32_t code);

// The code in hexadecimal: "0x80004001".
std::string resultHex(std::int32_t code);

// The code in hexadecimal with its name: "0x80004001 not implemented".
std::string resultText(std::int32_t code);

} // namespace kovrin::cli
