#ifndef KOVRIN_TEST_HOST_STEPS_H
#define KOVRIN_TEST_HOST_STEPS_H
/* The steps a test host takes on one Kovrinel object, the same for every
 * host whatever its language or compiler, so that their outputs can be
 * compared line for line with what the Linux build prints. Each step is
 * one argument; names travel as lowercase hexadecimal bytes, so that no
 * command line or code page touches them:
 *
 *   address:A.B.C.D      setDeviceAddress
 *   attr:HEX,HEX,...     getMediaTypesByAttributes  prints "attr CODE"
 *   info:HEX,HEX,...     getMediaTypesByInformation prints "info CODE"
 *   get:HEX              getMediaType               prints "get HEX RECORD"
 *   supported            isOperationSupported       prints "supported FLAG"
 *   set-supported:N      setOperationSupported
 *
 * CODE is the result's 32 bits and RECORD the record's 80 bytes, both in
 * lowercase hexadecimal. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { kovrinHostRecordSize = 80 };

/* The object's operations, as one host reaches them. */
struct KovrinHostCalls {
    void* object;
    int32_t (*byAttributes)(void* object, const char* const* names);
    int32_t (*byInformation)(void* object, const char* const* names);
    void (*record)(void* object, const char* name, unsigned char* record);
    unsigned char (*isSupported)(void* object);
    void (*setSupported)(void* object, unsigned char value);
    void (*setAddress)(void* object, uint32_t address);
};

/* Runs the steps in order: 0 when all ran, 2 (after a line saying which)
 * when one is malformed. */
int runHostSteps(const struct KovrinHostCalls* calls, int count, char** steps);

#ifdef __cplusplus
}
#endif

#endif
