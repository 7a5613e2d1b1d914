/* A host in C: it spells the object's table out as function pointers in
 * Visual C++'s convention (this-call on x86: the object in ECX, the other
 * words on the stack, popped by the callee; the record's address after the
 * object) and, on x86, checks that ESP is where it was after every call.
 *
 *   c-host LIBRARY STEP...   (the steps of HostSteps.h)
 *
 * After the steps it frees the object through slot 6 with flag 1, then
 * destroys a second object with flag 0, which leaves its memory to the
 * library's heap. A call that breaks the convention ends it with status 5
 * and a line that names the slot. */

#include "HostSteps.h"
#include "HostSystem.h"

#include <stdlib.h>

#if defined(__i386__)
#define THISCALL __attribute__((thiscall))
#else
#define THISCALL
#endif

struct Kovrinel;

struct KovrinelTable {
    int32_t(THISCALL* getMediaTypesByAttributes)(struct Kovrinel* self, const char* const* names);
    unsigned char*(THISCALL* getMediaType)(struct Kovrinel* self, unsigned char* record,
                                           const char* name);
    unsigned char(THISCALL* isOperationSupported)(struct Kovrinel* self);
    void(THISCALL* setOperationSupported)(struct Kovrinel* self, unsigned char value);
    void(THISCALL* setDeviceAddress)(struct Kovrinel* self, uint32_t address);
    int32_t(THISCALL* getMediaTypesByInformation)(struct Kovrinel* self, const char* const* names);
    struct Kovrinel*(THISCALL* destroy)(struct Kovrinel* self, unsigned flags);
};

struct Kovrinel {
    const struct KovrinelTable* table;
};

/* After a call that broke the convention nothing can be trusted: say which
 * slot and end the host at once. */
static void fault(const char* what, int slot, long value) {
    printf("slot %d: %s %ld\n", slot, what, value);
    fflush(stdout);
    exit(5);
}

/* CHECKED(slot, call) runs call, an expression that calls that slot once,
 * and on x86 ends the host when ESP moved across it. */
#if defined(__i386__)
#define STACK_POINTER(into) __asm__ volatile("movl %%esp, %0" : "=g"(into) : : "memory")
#define MOVED(moved, call)                                                                         \
    do {                                                                                           \
        uintptr_t before, after;                                                                   \
        STACK_POINTER(before);                                                                     \
        call;                                                                                      \
        STACK_POINTER(after);                                                                      \
        moved = (long)(after - before);                                                            \
    } while (0)
#define CHECKED(slot, call)                                                                        \
    do {                                                                                           \
        long moved;                                                                                \
        MOVED(moved, call);                                                                        \
        if (moved != 0)                                                                            \
            fault("moved ESP by", slot, moved);                                                    \
    } while (0)

static void __attribute__((stdcall)) popsOneWord(uint32_t word) {
    (void)word;
}

/* The check itself must see a callee that pops what the caller does not
 * expect. */
static int stackCheckSees(void) {
    void (*volatile callerPops)(uint32_t) = (void (*)(uint32_t))(void (*)(void))popsOneWord;
    long moved;
    MOVED(moved, callerPops(0));
    return moved != 0;
}
#else
#define CHECKED(slot, call) call
static int stackCheckSees(void) {
    return 1;
}
#endif

static int32_t byAttributes(void* object, const char* const* names) {
    struct Kovrinel* k = object;
    int32_t code;
    CHECKED(0, code = k->table->getMediaTypesByAttributes(k, names));
    return code;
}

static void record(void* object, const char* name, unsigned char* bytes) {
    struct Kovrinel* k = object;
    unsigned char* answered;
    CHECKED(1, answered = k->table->getMediaType(k, bytes, name));
    if (answered != bytes)
        fault("answered another address than the record's, off by", 1, (long)(answered - bytes));
}

static unsigned char isSupported(void* object) {
    struct Kovrinel* k = object;
    unsigned char value;
    CHECKED(2, value = k->table->isOperationSupported(k));
    return value;
}

static void setSupported(void* object, unsigned char value) {
    struct Kovrinel* k = object;
    CHECKED(3, k->table->setOperationSupported(k, value));
}

static void setAddress(void* object, uint32_t address) {
    struct Kovrinel* k = object;
    CHECKED(4, k->table->setDeviceAddress(k, address));
}

static int32_t byInformation(void* object, const char* const* names) {
    struct Kovrinel* k = object;
    int32_t code;
    CHECKED(5, code = k->table->getMediaTypesByInformation(k, names));
    return code;
}

static void destroy(struct Kovrinel* k, unsigned flags) {
    struct Kovrinel* answered;
    CHECKED(6, answered = k->table->destroy(k, flags));
    if (answered != k)
        fault("answered another address than the object's, off by", 6,
              (long)((char*)answered - (char*)k));
}

int main(int argc, char** argv) {
    if (argc < 2) {
        printf("usage: c-host LIBRARY STEP...\n");
        return 2;
    }
    if (!stackCheckSees()) {
        printf("the stack check does not see a callee that pops too much\n");
        return 4;
    }
    KovrinHostFunction function = loadKovrinExport(argv[1]);
    if (!function)
        return 3;
    struct Kovrinel* (*make)(void) = (struct Kovrinel * (*)(void)) function;
    struct Kovrinel* k = make();
    struct Kovrinel* other = make();
    if (!k || !other) {
        printf("Kovrin answered no object\n");
        return 3;
    }
    const struct KovrinHostCalls calls = {k,           byAttributes, byInformation, record,
                                          isSupported, setSupported, setAddress};
    int result = runHostSteps(&calls, argc - 2, argv + 2);
    destroy(k, 1);
    destroy(other, 0);
    return result;
}
