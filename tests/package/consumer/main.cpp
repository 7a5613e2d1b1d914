// A host linked directly against the installed library.
#include <kovrin/kovrin.h>

#include <cstdio>

int main() {
    Kovrinel* k = Kovrin();
    if (!k || k->isOperationSupported() != 1)
        return 1;
    const MediaTypeRecord r = k->getMediaType("A4");
    delete k;
    std::puts("consumer: ok");
    return r.name[0] == 0 && r.displayName[0] == 0 ? 0 : 1;
}
