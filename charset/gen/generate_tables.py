#!/usr/bin/python3
"""Writes the converter's mapping tables as C++ constant arrays.

Usage: generate_tables.py OUTPUT_DIR

Every table starts from one of Python's standard codecs; the adjustments
below turn the codec's mapping into the one the converter publishes. The
encode tables are the exact inverses of the decode tables, with the
preference rules below where several codes decode to one character. The
output depends only on this script and Python's codec data, so running it
again reproduces the checked-in files byte for byte.
"""

import codecs
import os
import sys

GENERATOR = "charset/gen/generate_tables.py"


def codec_decode_table(codec, double_byte):
    """Code -> code point, as the codec decodes each code to one character."""
    table = {}
    decoder = codecs.getdecoder(codec)

    def add(code, data):
        try:
            text = decoder(data)[0]
        except UnicodeDecodeError:
            return
        if len(text) == 1 and ord(text) <= 0xFFFF:
            table[code] = ord(text)

    for byte in range(0x100):
        add(byte, bytes([byte]))
    if double_byte:
        for lead in range(0x80, 0x100):
            for trail in range(0x100):
                add(lead * 256 + trail, bytes([lead, trail]))
    return table


def drop(table, codes):
    for code in codes:
        table.pop(code, None)


def in_range(code, ranges):
    return any(low <= code <= high for low, high in ranges)


# Code page 932: the NEC special row, the NEC-selected IBM extensions and
# the IBM extensions hold second and third codes of characters that JIS
# X 0208 already has. The encoder prefers them in this order; the
# NEC-selected codes are never written.
CP932_NEC_ROW = (0x8740, 0x879C)
CP932_NEC_SELECTED = (0xED40, 0xEEFC)
CP932_IBM = (0xFA40, 0xFC4B)


def cp932_rank(code):
    if in_range(code, [CP932_NEC_ROW]):
        return 1
    if in_range(code, [CP932_IBM]):
        return 2
    if in_range(code, [CP932_NEC_SELECTED]):
        return None
    return 0


def cp932():
    table = codec_decode_table("cp932", True)
    # Python adds single bytes 0x80, 0xA0 and 0xFD-0xFF (private use) and
    # the user-defined area; the vendor's table leaves them undefined.
    drop(table, [0x80, 0xA0, 0xFD, 0xFE, 0xFF])
    drop(table, [c for c in table if c >> 8 in (0x80, 0xFD, 0xFE, 0xFF)])
    drop(table, [c for c in table if 0xF040 <= c <= 0xF9FC])
    return table


def cp936():
    table = codec_decode_table("cp936", True)
    # The vendor's code page has the euro sign as the single byte 0x80.
    table[0x80] = 0x20AC
    return table


# Code page 950: the box-drawing characters and two ideographs have two
# codes each; the encoder writes the first of each pair.
CP950_PREFERRED = {
    0x2550: 0xF9F9, 0x255E: 0xF9E9, 0x2561: 0xF9EB, 0x256A: 0xF9EA, 0x256D: 0xA27E,
    0x256E: 0xA2A1, 0x256F: 0xA2A3, 0x2570: 0xA2A2, 0x5341: 0xA451, 0x5345: 0xA4CA,
}


def cp950():
    # glibc has no code page 950; its BIG5 charmap differs from the vendor's
    # table in 0xC7FD-0xC8FE (private-use Eten extensions), which stay
    # unmapped here as the vendor publishes them.
    table = codec_decode_table("cp950", True)
    # Python maps the Eten kana and symbols of 0xC6A1-0xC7FC, which the
    # vendor's code page leaves undefined.
    drop(table, [c for c in table if 0xC6A1 <= c <= 0xC7FC])
    return table


def big5():
    # Python's big5 is the published Big5 table. glibc's BIG5 charmap is an
    # extended variant (Eten rows 0xC6A1-0xC8FE and 0xF9D6-0xF9FE, the euro
    # at 0xA3E1, other choices for 0xA145, 0xA14E, 0xA1C2, 0xA1E3, 0xA1F2,
    # 0xA1F3, 0xA241, 0xA242, 0xA244, 0xA246, 0xA247); those are not taken.
    table = codec_decode_table("big5", True)
    # Seven codes that only duplicate other codes or were never assigned
    # in the published Big5 mapping.
    drop(table, [0xA15A, 0xA1C3, 0xA1C5, 0xA1FE, 0xA240, 0xA2CC, 0xA2CE])
    return table


def gb2312():
    table = codec_decode_table("gb2312", True)
    table[0x80] = 0x20AC
    return table


def iso8859_7():
    table = codec_decode_table("iso8859_7", False)
    # Python has the 2003 edition; the 1987 edition leaves these bytes out.
    drop(table, [0xA4, 0xA5, 0xAA, 0xFF])
    return table


def single_byte(codec):
    return lambda: codec_decode_table(codec, False)


def us_ascii():
    return {b: b for b in range(0x80)}


def iso8859_1():
    return {b: b for b in range(0x100)}


def only_one(code_point, codes):
    if len(codes) != 1:
        raise SystemExit("U+%04X has codes %s and no rule picks one" %
                         (code_point, ", ".join("0x%X" % c for c in codes)))
    return codes[0]


def pick_cp932(code_point, codes):
    ranked = [(cp932_rank(c), c) for c in codes if cp932_rank(c) is not None]
    if not ranked:
        raise SystemExit("U+%04X has only NEC-selected codes" % code_point)
    best = min(r for r, _ in ranked)
    return only_one(code_point, [c for r, c in ranked if r == best])


def pick_cp950(code_point, codes):
    if len(codes) == 1:
        return codes[0]
    preferred = CP950_PREFERRED.get(code_point)
    if preferred not in codes or len(codes) != 2:
        raise SystemExit("U+%04X has codes %s and no rule picks one" %
                         (code_point, ", ".join("0x%X" % c for c in codes)))
    return preferred


def encode_table(decode, pick):
    codes_of = {}
    for code, code_point in sorted(decode.items()):
        if code != 0:
            codes_of.setdefault(code_point, []).append(code)
    if 0 in codes_of:
        raise SystemExit("a code other than 0 decodes to U+0000")
    return {cp: pick(cp, codes) for cp, codes in codes_of.items()}


# name, source (for the header), decode table, duplicate rule, encode width
CHARSETS = [
    ("UsAscii", "the identity mapping below 0x80", us_ascii, only_one, 8),
    ("Iso8859_1", "the identity mapping", iso8859_1, only_one, 8),
    ("Iso8859_2", "Python's iso8859_2 codec", single_byte("iso8859_2"), only_one, 16),
    ("Iso8859_5", "Python's iso8859_5 codec", single_byte("iso8859_5"), only_one, 16),
    ("Iso8859_7", "Python's iso8859_7 codec", iso8859_7, only_one, 16),
    ("Iso8859_9", "Python's iso8859_9 codec", single_byte("iso8859_9"), only_one, 16),
    ("Windows1250", "Python's cp1250 codec", single_byte("cp1250"), only_one, 16),
    ("Windows1251", "Python's cp1251 codec", single_byte("cp1251"), only_one, 16),
    ("Windows1252", "Python's cp1252 codec", single_byte("cp1252"), only_one, 16),
    ("Windows1253", "Python's cp1253 codec", single_byte("cp1253"), only_one, 16),
    ("Windows1254", "Python's cp1254 codec", single_byte("cp1254"), only_one, 16),
    ("Windows1255", "Python's cp1255 codec", single_byte("cp1255"), only_one, 16),
    ("Koi8R", "Python's koi8_r codec", single_byte("koi8_r"), only_one, 16),
    ("ShiftJis", "Python's cp932 codec", cp932, pick_cp932, 16),
    ("Gbk", "Python's cp936 codec", cp936, only_one, 16),
    ("Uhc", "Python's cp949 codec", lambda: codec_decode_table("cp949", True), only_one, 16),
    ("Big5Windows", "Python's cp950 codec", cp950, pick_cp950, 16),
    ("Gb2312", "Python's gb2312 codec", gb2312, only_one, 16),
    ("Big5", "Python's big5 codec", big5, only_one, 16),
]

VALUES_PER_LINE = 24


def array(ctype, name, table):
    size = max(table) + 1
    values = ["0x%X" % table[i] if table.get(i) else "0" for i in range(size)]
    lines = [",".join(values[i:i + VALUES_PER_LINE]) + ","
             for i in range(0, size, VALUES_PER_LINE)]
    return "const %s %s[%d] = {\n%s\n};\n" % (ctype, name, size, "\n".join(lines)), size


def header_comment(what):
    return "// Generated by %s from %s. Do not edit.\n" % (GENERATOR, what)


def write(directory, name, text):
    with open(os.path.join(directory, name), "w", encoding="ascii", newline="\n") as out:
        out.write(text)


def main(argv):
    if len(argv) != 2:
        raise SystemExit("usage: generate_tables.py OUTPUT_DIR")
    directory = argv[1]
    os.makedirs(directory, exist_ok=True)
    declarations = []
    for name, source, make_decode, pick, width in CHARSETS:
        decode = make_decode()
        encode = encode_table(decode, pick)
        encode_type = "std::uint%d_t" % width
        decode_text, decode_size = array("std::uint16_t", "k%sDecode" % name, decode)
        encode_text, encode_size = array(encode_type, "k%sEncode" % name, encode)
        write(directory, "%sTables.cpp" % name,
              header_comment(source) +
              "// clang-format off\n"
              "#include \"charset/tables/MappingTables.h\"\n\n"
              "namespace kovrin::charset::tables {\n\n" +
              decode_text + "\n" + encode_text +
              "\n} // namespace kovrin::charset::tables\n")
        declarations.append("extern const std::uint16_t k%sDecode[%d];\n" % (name, decode_size))
        declarations.append("extern const %s k%sEncode[%d];\n" % (encode_type, name, encode_size))
    write(directory, "MappingTables.h",
          header_comment("Python's standard codecs") +
          "// The decode tables map a code (a byte, or lead byte * 256 + trail byte)\n"
          "// to a UTF-16 value, the encode tables a code point to a code; 0 means\n"
          "// no mapping.\n"
          "#pragma once\n\n#include <cstdint>\n\nnamespace kovrin::charset::tables {\n\n" +
          "".join(declarations) + "\n} // namespace kovrin::charset::tables\n")


if __name__ == "__main__":
    main(sys.argv)
