// A host program: loads libkovrin.so with dlopen, makes a Kovrinel through
// the exported Kovrin and prints what the object answers.
//
//   kovrin-host [--library PATH] [--information] [ADDRESS [NAME...]]
//
// With an IPv4 ADDRESS it runs a media-type query (get_attributes, or
// get_information with --information) against the device at port 80 and
// prints the record of each NAME. Texts are printed as the library wrote
// them, in the code page of the locale or of KOVRIN_CODE_PAGE.

#include "kovrin/kovrin.h"

#include <arpa/inet.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void printText(const char* label, const char (&text)[40]) {
    std::printf("  %s: \"%.*s\"", label, static_cast<int>(strnlen(text, sizeof text)), text);
}

void printRecord(const char* key, const MediaTypeRecord& r) {
    static const MediaTypeRecord empty{};
    std::printf("%s:", key);
    if (std::memcmp(&r, &empty, sizeof r) == 0) {
        std::printf(" (no record: 80 zero bytes)\n");
        return;
    }
    printText("name", r.name);
    printText("displayName", r.displayName);
    std::printf("\n");
}

int usage() {
    std::fprintf(stderr,
                 "usage: kovrin-host [--library PATH] [--information] [ADDRESS [NAME...]]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string library = KOVRIN_LIBRARY;
    bool information = false;
    std::vector<const char*> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc)
            library = argv[++i];
        else if (std::strcmp(argv[i], "--information") == 0)
            information = true;
        else if (argv[i][0] == '-')
            return usage();
        else
            rest.push_back(argv[i]);
    }

    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "kovrin-host: %s\n", dlerror());
        return 1;
    }
    auto create = reinterpret_cast<KovrinFunction>(dlsym(handle, "Kovrin"));
    Kovrinel* k = create ? create() : nullptr;
    if (!k) {
        std::fprintf(stderr, "kovrin-host: Kovrin() gave no object\n");
        dlclose(handle);
        return 1;
    }

    std::printf("library: %s\n", library.c_str());
    std::printf("isOperationSupported: %u\n", k->isOperationSupported());
    int status = 0;
    if (!rest.empty()) {
        in_addr address{};
        if (inet_pton(AF_INET, rest[0], &address) != 1) {
            std::fprintf(stderr, "kovrin-host: not an IPv4 address: %s\n", rest[0]);
            delete k;
            dlclose(handle);
            return 2;
        }
        k->setDeviceAddress(address.s_addr);
        const char* names[] = {"media-type-defined", ""};
        const int32_t hr = information ? k->getMediaTypesByInformation(names)
                                       : k->getMediaTypesByAttributes(names);
        std::printf("%s: 0x%08X\n",
                    information ? "getMediaTypesByInformation" : "getMediaTypesByAttributes",
                    static_cast<unsigned>(hr));
        std::printf("isOperationSupported: %u\n", k->isOperationSupported());
        status = hr == KOVRIN_OK ? 0 : 1;
        for (std::size_t i = 1; i < rest.size(); ++i)
            printRecord(rest[i], k->getMediaType(rest[i]));
    } else {
        printRecord("A4", k->getMediaType("A4"));
    }
    delete k;
    dlclose(handle);
    return status;
}
