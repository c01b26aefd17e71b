// The steps the text readers share: expected characters, keywords,
// hexadecimal words, null references, nested reads and the errors that
// name the domain and the nearest context.
#pragma once

#include <string_view>

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::text {

using descriptors::Term;
using descriptors::Word;

// The domain's name as messages give it (lists: the element type's name
// and "*"), a new string.
const char16_t* domainName(const typeLibrary* type);

// 327 "Expected symbol '%c', got '%c' for domain '%s'. The nearest context
// is: '%s'" with raise set; false.
bool expectedSymbol(RInputStreamImpl* stream, char16_t expected, char16_t got, const typeLibrary* type, bool raise);
// 322 "Invalid term's text representation for domain '%s' in '%s'" with
// raise set; false.
bool invalidText(const typeLibrary* type, std::u16string_view text, bool raise);
// 316 "Arithmetic overflow" with raise set; false.
bool arithmeticOverflow(bool raise);

// Skips white space and takes the next character, which must be expected
// (327 otherwise); 319 at the end.
bool expectChar(RInputStreamImpl* stream, char16_t expected, const typeLibrary* type, bool raise);
// Skips white space and takes the next character when it is c: the lenient
// delimiters of the keyword forms.
void optionalChar(RInputStreamImpl* stream, char16_t c);

// Skips white space and matches keyword (case-insensitively, not followed
// by a letter, digit or "_"); 309 with the characters read otherwise.
bool readKeyword(RInputStreamImpl* stream, std::u16string_view keyword, const typeLibrary* type, bool raise);

// Skips white space and reads hexadecimal digits (at least one, else
// 317) into a word; a value beyond the word is 316.
bool readHexWord(RInputStreamImpl* stream, bool raise, Word* value);

// Where the provider allows null references: "<NULL>" (after white space)
// read as null; anything else is stepped back over.
bool readNullText(RInputStreamImpl* stream, Term* out);

// One term of the type, one nesting level deeper (322 beyond
// maximalNesting).
bool readTextTerm(RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out);

// A literal of the three string forms (double quotes with escapes, single
// quotes raw, "@" and a delimiter verbatim), as a new string; domain names
// the string type in 303 ("::string" or "::string8").
bool readStringLiteral(RInputStreamImpl* stream, const typeLibrary* type, const char16_t* domain, bool raise,
                       const char16_t** text, size_t* length);

inline bool isHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
inline unsigned hexValue(char16_t c) { return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10; }
// A letter, digit or "_": what may not follow a name or keyword.
bool continuesName(char16_t c);

}  // namespace ZRK::RunTime::text
