// Archives ("!<arch>\n"): the first linker member becomes the library's
// dictionary; members are read when the library search pulls them, as
// COFF objects or as import members (short import objects, or members of a
// long-format import library).
#pragma once

#include <string>

#include "linker/linkContext.h"

namespace zrk::link {

inline constexpr std::string_view archiveSignature = "!<arch>\n";

// Opens an archive whose bytes the library holds: reads its dictionary
// (2514, 2521, 2522, 2513), records the long-names member, and joins the
// search list unless -B.
void openArchive(LinkContext& link, Library& library);

// Reads the member at offset for the undefined symbol wanted; false when
// nothing new was read (a member already taken in).
bool pullMember(LinkContext& link, Library& library, uint32_t offset, Symbol* wanted);

// Pulls, for every undefined, unsearched, not weak symbol (including those
// that pulled members add), the member of this library that defines it.
// Returns the number of members pulled.
size_t searchLibrary(LinkContext& link, Library& library);

// The import name of a short import member by its name type: 1 the name as
// it is; others undecorated (cut at the first '@' and, on x86 only, one
// leading '_' dropped, unless it is a C++ name "?...Z").
std::string undecoratedImportName(std::string_view name, int nameType, bool is64);

}  // namespace zrk::link
