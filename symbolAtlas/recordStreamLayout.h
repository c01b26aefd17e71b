// The byte layout of a record stream, shared by its writer and its reader.
// All numbers are little-endian; offsets count from the first byte of the
// stream, which is at offset 0 of the underlying stream or file.
//
// Version header, with no record header in front of it:
//   name                 2*(n+1)  the n UTF-16 units of the name, a 16-bit zero
//   major                4        unsigned
//   minor                4        unsigned
//   string-table offset  4        unsigned; 0 for a stream that keeps its
//                                 strings in place, else the offset of the
//                                 first table entry (patched at the end)
// So the offset field lies at 2*(n+1)+8: 44 for "Zarnik Scope Info".
//
// Plain record:
//   length   4  signed L: the bytes after this 6-byte header
//   kind     2  the record kind
//   fields   L
//
// Nested record (one that opens a nesting):
//   total length  4      unsigned T: the bytes after the 6-byte header, own
//                        part and nested records included; written as 0 and
//                        patched when the nesting ends
//   kind          2
//   own length    2      O: the bytes of the own part, this field included
//   own fields    O-2
//   nested        T-O    records laid out by these rules
//
// String-table record, last, only in a stream with a string table:
//   length   4  0
//   kind     2  0xFFFF
//   entries     to the end: a 16-bit identifier, then the string's units and
//               a 16-bit zero; in ascending order of the strings.
// Identifiers are given in order of first use from 1; 0 is the empty string,
// which never has an entry.
//
// Field values: integer and unsigned 4 bytes, integer64 8, pointer 4, word
// 2, byte 1; a string is its identifier (2 bytes) in a stream with a table,
// else its units and a 16-bit zero (the empty string is the zero alone); a
// binary is a 16-bit size and that many bytes; a cursor range two integers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zrk::recordStreamLayout {

inline constexpr uint32_t headerSize = 6;
inline constexpr uint32_t ownLengthSize = 2;
inline constexpr uint16_t stringTableKind = 0xFFFF;

// Limits that follow from the layout: every offset stays below 2^31, an own
// part (own-length field included), a binary and the number of distinct
// strings of a table fit 16 bits.
inline constexpr uint64_t maximumStreamSize = 0x7FFFFFFF;
inline constexpr uint32_t maximumOwnLength = 0xFFFF;
inline constexpr size_t maximumBinarySize = 0xFFFF;
inline constexpr size_t maximumStrings = 0xFFFF;

// Nestings open at once, refused on writing and on reading alike, so that a
// damaged stream cannot make the reader's bookkeeping grow without bound.
inline constexpr size_t maximumNestingDepth = 256;

// Where a stream keeps its strings.
enum class stringStorage { inPlace, table };

}  // namespace zrk::recordStreamLayout
