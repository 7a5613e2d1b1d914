#ifndef KOVRIN_KOVRIN_H
#define KOVRIN_KOVRIN_H
/*
 * Kovrin: asks a networked multi-function printer which media (paper) types
 * it supports.
 *
 * C++ only. The export Kovrin has C linkage so that dlsym finds it by that
 * name, but it answers a C++ object with virtual operations: a host must
 * be compiled as C++ (C++11 or later) to call them.
 *
 *   Kovrinel* k = Kovrin();            // null when it cannot be allocated
 *   k->setDeviceAddress(address);      // IPv4, network byte order
 *   const char* names[] = {"media-type-defined", ""};  // ends with ""
 *   if (k->getMediaTypesByAttributes(names) == KOVRIN_OK) {
 *       MediaTypeRecord r = k->getMediaType("A4");
 *   }
 *   delete k;
 *
 * Records hold texts in the host's ANSI code page, NUL-terminated and
 * zero-filled, cut after the last whole character that fits. The code page
 * is that of the environment's locale, or the number in the environment
 * variable KOVRIN_CODE_PAGE, read at the object's first query and kept.
 * One object is used by one thread at a time.
 *
 * KOVRIN_LOG=stderr or KOVRIN_LOG=FILE makes each query append one line
 * there, whole: UTC time, device address, operation, answer code, why it
 * failed ("-" after KOVRIN_OK) and milliseconds, separated by tabs; never
 * the reply's texts or the host's names. Unset, nothing is written.
 *
 * On Windows the library is Kovrin.dll: load it with LoadLibrary and
 * GetProcAddress(module, "Kovrin"), or link Kovrin.lib and call Kovrin().
 * The code page is the system's ANSI code page (GetACP). Hosts built by
 * Visual C++, mingw-w64 g++ or clang use this header as it is, delete k
 * included.
 */

#if !defined(__cplusplus)
#error "kovrin/kovrin.h is C++ only: compile the host as C++ (C++11 or later)"
#elif !defined(_MSVC_LANG) && __cplusplus < 201103L
#error "kovrin/kovrin.h needs C++11 or later: compile the host with -std=c++11 or later"
#else

#include <stdint.h>

/* A Windows host that links Kovrin.lib (or Kovrin.dll.a) calls the export
 * through the import table; the library itself defines KOVRIN_BUILDING. */
#if defined(_WIN32) && defined(KOVRIN_BUILDING)
#define KOVRIN_EXPORT __declspec(dllexport)
#elif defined(_WIN32)
#define KOVRIN_EXPORT __declspec(dllimport)
#else
#define KOVRIN_EXPORT __attribute__((visibility("default")))
#endif

struct MediaTypeRecord {
    char name[40];
    char displayName[40];
};

static_assert(sizeof(MediaTypeRecord) == 80, "a media-type record is 80 bytes");

/* Result codes of the two queries: KOVRIN_OK or KOVRIN_E_FAIL. No operation
 * answers KOVRIN_E_NOTIMPL, the code of an operation that is not
 * implemented; it stays declared for the hosts that name it. */
constexpr int32_t KOVRIN_OK = 0;
constexpr int32_t KOVRIN_E_NOTIMPL = static_cast<int32_t>(0x80004001u);
constexpr int32_t KOVRIN_E_FAIL = static_cast<int32_t>(0x80004005u);

/* The device access object, in virtual slot order. On Windows the table is
 * the one Visual C++ lays out for this class, whatever compiler built the
 * host: a compiler of another C++ ABI on Windows (mingw-w64 g++, clang for
 * mingw) sees the second declaration below, which spells that table out. */
#if defined(_WIN32) && !defined(_MSC_VER)
#define KOVRIN_SPELLED_OUT_TABLE 1
#endif
#if defined(KOVRIN_SPELLED_OUT_TABLE) && defined(__i386__)
#define KOVRIN_THISCALL __attribute__((thiscall))
#else
#define KOVRIN_THISCALL
#endif

#if !defined(KOVRIN_SPELLED_OUT_TABLE)

class Kovrinel {
public:
    /* Media-type query over the device's "get_attributes" operation. names
     * ends with an empty (or null) entry; each is sent as text. KOVRIN_OK
     * replaces the table with the device's media types; KOVRIN_E_FAIL
     * (device unreachable or not in time, a Fault, a result code other than
     * "ok", a reply over 8 MiB or not XML, null names, no address set) leaves
     * the table as it was. In time: each wait (to connect, to send, for
     * more of the reply) at most 10 s, each request at most 60 s; a device
     * trickling a byte every 3 s holds the call that long (twice, when it
     * first answers "operation-not-available"). */
    virtual int32_t getMediaTypesByAttributes(const char* const* names) = 0;
    /* The record stored for name (its whole text, byte for byte), or an
     * all-zero record. */
    virtual MediaTypeRecord getMediaType(const char* name) = 0;
    /* 1 until a device answers a query with "unsupported-operation" or with
     * a Fault that is a direct child of the reply's document element (one
     * inside the SOAP Body fails the query and leaves the flag); then try
     * the other query after setOperationSupported(1). */
    virtual unsigned char isOperationSupported() = 0;
    virtual void setOperationSupported(unsigned char value) = 0;
    /* IPv4 address in network byte order: for a.b.c.d, byte a first. */
    virtual void setDeviceAddress(uint32_t address) = 0;
    /* Media-type query over the device's "get_information" operation,
     * answering as getMediaTypesByAttributes. */
    virtual int32_t getMediaTypesByInformation(const char* const* names) = 0;
    virtual ~Kovrinel() = default;

protected:
    Kovrinel() = default;
    Kovrinel(const Kovrinel&) = delete;
    Kovrinel& operator=(const Kovrinel&) = delete;
};

#else

/* Visual C++'s table for the class above, in the GNU compilers' terms:
 * this-call on x86 (the object in ECX, the callee pops the arguments);
 * slot 1 takes the record's address after the object and answers it;
 * slot 6 is Visual C++'s scalar deleting destructor, one flag word (bit 0:
 * free the object after destroying it) answering the object's address.
 * The virtual destructor after it is the GNU compilers' own pair of
 * destructor slots (7 and 8), which the library fills too: delete k calls
 * them, in every C++ standard and without a warning, and a Visual C++ host
 * never sees past slot 6. */
class Kovrinel {
public:
    virtual int32_t KOVRIN_THISCALL getMediaTypesByAttributes(const char* const* names) = 0;
    virtual MediaTypeRecord* KOVRIN_THISCALL getMediaTypeInto(MediaTypeRecord* record,
                                                              const char* name) = 0;
    virtual unsigned char KOVRIN_THISCALL isOperationSupported() = 0;
    virtual void KOVRIN_THISCALL setOperationSupported(unsigned char value) = 0;
    virtual void KOVRIN_THISCALL setDeviceAddress(uint32_t address) = 0;
    virtual int32_t KOVRIN_THISCALL getMediaTypesByInformation(const char* const* names) = 0;
    virtual Kovrinel* KOVRIN_THISCALL destroy(unsigned int flags) = 0;
    virtual ~Kovrinel() = default;

    MediaTypeRecord getMediaType(const char* name) {
        MediaTypeRecord record;
        getMediaTypeInto(&record, name);
        return record;
    }

protected:
    Kovrinel() = default;
    Kovrinel(const Kovrinel&) = delete;
    Kovrinel& operator=(const Kovrinel&) = delete;
};

#endif

typedef Kovrinel* (*KovrinFunction)();

extern "C" KOVRIN_EXPORT Kovrinel* Kovrin();

#endif
#endif
