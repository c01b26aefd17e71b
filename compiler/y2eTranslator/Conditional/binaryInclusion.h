// #bininclude: a term that stands for the whole contents of a file, found
// by the include search, as a binary constant. Each file is read once per
// compilation: the literal made of it is kept in the translator's state by
// full name (y2eTranslatorState::binincludeResultHash) and shared by every
// term that includes it, each term with its own information at its own
// file-name literal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compiler/y2eTranslator/Terms/y2eTerms.h"

namespace zrk::compiler::y2eTranslator {

// The largest file included: its length word (size + 4) and the block of
// size + 6 bytes still fit a signed 32-bit count.
inline constexpr uint64_t largestBinaryInclusion = 2147483641;

// The constant of the file the argument names, or noTerm after a report:
// c200 "String literal is expected" at an argument that is not a string
// literal; c100 for a file the include search does not find; c025 ("Load
// binary") when the file cannot be read or is too big.
const eTerm* loadBinary(translation& t, const syntax::cursor* at, const yTree::yTerm* file);
// The same for the file name as written, at its literal's cursor.
const eTerm* loadBinary_FileName(translation& t, const syntax::cursor* at, std::u16string_view name);
// The same for a full file name: from the cache, or read and cached.
const eTerm* loadBinary_FullFileName(translation& t, const syntax::cursor* at, const std::u16string& fullName);

// The file's bytes in the tree's arena, in one block: the length word
// (size + 4, 32 bits little-endian), the bytes, and two zero bytes not
// counted in the length; the answer covers the bytes only. Empty (fails)
// with the system's text of the failure in systemMessage, "File is too big
// to be converted into the binary or string" for a file larger than
// largestBinaryInclusion.
std::optional<eTree::binaryValue> readBinaryExtendedWithEOS(eTreeContext& ctx, const std::u16string& fullName,
                                                            std::u16string& systemMessage);

}  // namespace zrk::compiler::y2eTranslator
