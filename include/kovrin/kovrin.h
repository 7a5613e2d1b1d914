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
 * zero-filled. One object is used by one thread at a time.
 */

#ifndef __cplusplus
#error "kovrin/kovrin.h is C++ only: compile the host as C++"
#endif

#include <stdint.h>

#if defined(_WIN32)
#define KOVRIN_EXPORT __declspec(dllexport)
#else
#define KOVRIN_EXPORT __attribute__((visibility("default")))
#endif

struct MediaTypeRecord {
    char name[40];
    char displayName[40];
};

static_assert(sizeof(MediaTypeRecord) == 80, "a media-type record is 80 bytes");

/* Result codes of the two queries. */
constexpr int32_t KOVRIN_OK = 0;
constexpr int32_t KOVRIN_E_NOTIMPL = static_cast<int32_t>(0x80004001u);
constexpr int32_t KOVRIN_E_FAIL = static_cast<int32_t>(0x80004005u);

/* The device access object, in virtual slot order. */
class Kovrinel {
public:
    /* Media-type query over the device's "get_attributes" operation. */
    virtual int32_t getMediaTypesByAttributes(const char* const* names) = 0;
    /* The record stored for name, or an all-zero record. */
    virtual MediaTypeRecord getMediaType(const char* name) = 0;
    virtual unsigned char isOperationSupported() = 0;
    virtual void setOperationSupported(unsigned char value) = 0;
    /* IPv4 address in network byte order: for a.b.c.d, byte a first. */
    virtual void setDeviceAddress(uint32_t address) = 0;
    /* Media-type query over the device's "get_information" operation. */
    virtual int32_t getMediaTypesByInformation(const char* const* names) = 0;
    virtual ~Kovrinel() = default;

protected:
    Kovrinel() = default;
    Kovrinel(const Kovrinel&) = delete;
    Kovrinel& operator=(const Kovrinel&) = delete;
};

typedef Kovrinel* (*KovrinFunction)();

extern "C" KOVRIN_EXPORT Kovrinel* Kovrin();

#endif
