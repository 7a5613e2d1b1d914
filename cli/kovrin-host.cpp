// A host program: loads libkovrin.so with dlopen, makes a Kovrinel through
// the exported Kovrin and prints what the object answers.

#include "AddressList.h"
#include "Library.h"
#include "ResultNames.h"

#include "kovrin/kovrin.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: kovrin-host [--library PATH] [--information] [ADDRESS [NAME...]]\n";

// Goes to standard output and leads to status 0, while usageError writes to standard error and
// answers 2.
void printHelp() {
    std::printf("%s", kUsage);
    std::printf("\n"
                "Loads the library as a host program does and prints what its access\n"
                "object answers: with an ADDRESS, the answer of a media-type query and\n"
                "the record of each NAME; without one, the state of a new object.\n"
                "\n"
                "  --library PATH  the library to load (default: the one this build made,\n"
                "                  %s)\n"
                "  --information   query over get_information (slot 5) instead of\n"
                "                  get_attributes (slot 0)\n"
                "  ADDRESS         the device's IPv4 address, as a.b.c.d\n"
                "  NAME...         media-type names to look up after the query\n"
                "  --help          this text\n"
                "\n"
                "The device is asked at port 80. Record texts are printed as the library\n"
                "wrote them, in the host's code page: that of the locale, or the number\n"
                "in KOVRIN_CODE_PAGE (932, 1252, 65001, ...).\n"
                "\n"
                "Exit status: 0 when the query answers ok or none was run, 1 when it\n"
                "fails or the library cannot be used, 2 on a usage error.\n",
                KOVRIN_LIBRARY);
}

int usageError() {
    std::fprintf(stderr, "%s(kovrin-host --help tells more)\n", kUsage);
    return 2;
}

// The reference to an array keeps the field's size of 40 known here. A field filled to the last
// byte has no terminator, so strnlen and the precision both stop the read at its end.
void printText(const char* label, const char (&text)[40]) {
    std::printf(" %s \"%.*s\"", label, static_cast<int>(strnlen(text, sizeof text)), text);
}

void printRecord(const char* name, const MediaTypeRecord& r) {
    static const MediaTypeRecord empty{};
    std::printf("getMediaType(\"%s\"):", name);
    // The whole record is compared, so a record with an empty name but some other byte set is
    // still printed.
    if (std::memcmp(&r, &empty, sizeof r) == 0) {
        std::printf(" no record (80 zero bytes)\n");
        return;
    }
    printText("name", r.name);
    printText("displayName", r.displayName);
    std::printf("\n");
}

// Runs the query and prints its answer and the records; answers the exit
// status.
int query(Kovrinel& k, std::uint32_t address, bool information,
          const std::vector<const char*>& names) {
    k.setDeviceAddress(kovrin::cli::networkOrder(address));
    const char* attributes[] = {"media-type-defined", ""};
    const std::int32_t hr = information ? k.getMediaTypesByInformation(attributes)
                                        : k.getMediaTypesByAttributes(attributes);
    std::printf("%s: %s\n",
                information ? "getMediaTypesByInformation" : "getMediaTypesByAttributes",
                kovrin::cli::resultText(hr).c_str());
    for (const char* name : names)
        printRecord(name, k.getMediaType(name));
    return hr == KOVRIN_OK ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string library = KOVRIN_LIBRARY;
    bool information = false;
    std::vector<const char*> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc)
            library = argv[++i];
        else if (std::strcmp(argv[i], "--information") == 0)
            information = true;
        else if (argv[i][0] == '-')
            return usageError();
        else
            rest.push_back(argv[i]);
    }

    std::uint32_t address = 0;
    if (!rest.empty()) {
        const auto parsed = kovrin::cli::parseDotted(rest[0]);
        if (!parsed) {
            std::fprintf(stderr, "kovrin-host: not an IPv4 address: %s\n", rest[0]);
            return 2;
        }
        address = *parsed;
    }

    std::unique_ptr<kovrin::cli::Library> loaded;
    std::unique_ptr<Kovrinel> object;
    try {
        loaded = std::make_unique<kovrin::cli::Library>(library);
        object = loaded->create();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "kovrin-host: %s\n", e.what());
        return 1;
    }
    Kovrinel* k = object.get();

    std::printf("library: %s\n", library.c_str());
    int status = 0;
    if (rest.empty()) {
        std::printf("no ADDRESS: no query run\n");
        printRecord("A4", k->getMediaType("A4"));
    } else {
        status = query(*k, address, information, {rest.begin() + 1, rest.end()});
    }
    std::printf("isOperationSupported: %u\n", k->isOperationSupported());
    return status;
}
