/*
 * Turns command-line step texts into calls through a table of function pointers and prints their
 * results as plain text. runHostSteps feeds the steps one by one to runStep, which picks the
 * operation by prefix, decodes the argument and only then calls the object. Decoding failures
 * travel back as a zero result and end the run.
 */
#include "HostSteps.h"

#include "HostSystem.h"

/* Bounds of one step's names; a longer step is malformed. */
enum { maxNames = 16, maxNameBytes = 4096 };

static int startsWith(const char* text, const char* prefix) {
    while (*prefix)
        if (*text++ != *prefix++)
            return 0;
    return 1;
}

/* Hexadecimal as the header gives it: lowercase. */
static int hexDigit(char c) {
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i)
        if (digits[i] == c)
            return i;
    /* The terminating NUL lands here too, so a text that ends too early is rejected like any bad
       digit. */
    return -1;
}

/* The names of "HEX,HEX,..." into bytes, each NUL-terminated, in a list
 * ended by "" as the queries want it (an empty text: the empty list). The
 * count of names, or -1 when the text is malformed or too long. */
static int decodeNames(const char* text, char* bytes, const char** names) {
    /* For "4134,42" the bytes become 41 34 00 42 00, with names[0] at offset 0, names[1] at offset
       3 and the count 2. */
    int count = 0;
    unsigned used = 0;
    while (*text) {
        /* One slot stays free for the closing "", so at most 15 names fit. */
        if (count + 1 >= maxNames)
            return -1;
        names[count++] = bytes + used;
        for (; *text && *text != ','; text += 2) {
            int high = hexDigit(text[0]);
            /* The second digit is read only after a valid first one, which keeps an odd-length
               text from being read past its end. */
            int low = high < 0 ? -1 : hexDigit(text[1]);
            if (low < 0 || used + 2 >= maxNameBytes)
                return -1;
            bytes[used++] = (char)(high * 16 + low);
        }
        bytes[used++] = '\0';
        /* A comma must be followed by more text: "41," is malformed. */
        if (*text == ',' && *++text == '\0')
            return -1;
    }
    names[count] = "";
    return count;
}

/* a.b.c.d in network byte order: byte a first in memory. */
static int decodeAddress(const char* text, uint32_t* address) {
    unsigned char* bytes = (unsigned char*)address;
    for (int i = 0; i < 4; ++i) {
        unsigned value = 0;
        int digits = 0;
        /* Stopping after four digits keeps value small; 9999 is then refused by the 255 limit. */
        for (; *text >= '0' && *text <= '9' && digits < 4; ++text, ++digits)
            value = value * 10 + (unsigned)(*text - '0');
        if (digits == 0 || value > 255 || *text != (i < 3 ? '.' : '\0'))
            return 0;
        bytes[i] = (unsigned char)value;
        if (i < 3)
            ++text;
    }
    return 1;
}

static void printHex(const unsigned char* bytes, unsigned size) {
    for (unsigned i = 0; i < size; ++i)
        printf("%02x", bytes[i]);
}

static int runStep(const struct KovrinHostCalls* calls, const char* step) {
    /* The decoded names point in here, so they hold only until the next step is decoded. */
    static char bytes[maxNameBytes];
    const char* names[maxNames];
    if (startsWith(step, "address:")) {
        uint32_t address;
        if (!decodeAddress(step + 8, &address))
            return 0;
        calls->setAddress(calls->object, address);
    } else if (startsWith(step, "attr:") || startsWith(step, "info:")) {
        if (decodeNames(step + 5, bytes, names) < 0)
            return 0;
        int32_t code = step[0] == 'a' ? calls->byAttributes(calls->object, names)
                                      : calls->byInformation(calls->object, names);
        /* The cast through uint32_t stops a negative code from widening with its sign where long
           has 64 bits: -2147467259 prints as 80004005. */
        printf("%.4s %08lx\n", step, (unsigned long)(uint32_t)code);
    } else if (startsWith(step, "get:")) {
        int count = decodeNames(step + 4, bytes, names);
        /* No name at all is accepted: names[0] is then the list's closing "". */
        if (count < 0 || count > 1)
            return 0;
        unsigned char record[kovrinHostRecordSize];
        calls->record(calls->object, names[0], record);
        printf("get %s ", step + 4);
        printHex(record, sizeof record);
        printf("\n");
    } else if (startsWith(step, "supported") && step[9] == '\0') {
        printf("supported %u\n", (unsigned)calls->isSupported(calls->object));
    } else if (startsWith(step, "set-supported:")) {
        int value = hexDigit(step[14]);
        if (value < 0 || step[15] != '\0')
            return 0;
        calls->setSupported(calls->object, (unsigned char)value);
    } else {
        return 0;
    }
    return 1;
}

int runHostSteps(const struct KovrinHostCalls* calls, int count, char** steps) {
    for (int i = 0; i < count; ++i)
        if (!runStep(calls, steps[i])) {
            /* Earlier steps have already run and printed by now; later ones are not tried. */
            printf("malformed step: %s\n", steps[i]);
            return 2;
        }
    return 0;
}
