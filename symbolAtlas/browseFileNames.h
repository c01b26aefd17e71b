// The names of browse files that the compiler and the development
// environment must agree on: the scope file of a scope and the all-scopes
// info file of an output directory. Names are texts in the system's
// backslash form; they become host paths only when a file is opened.
#pragma once

#include <string>
#include <string_view>

#include "symbolAtlas/browseCommonTypes.h"

namespace zrk::browseRecord {

// "i" for an interface, "cl" for a class declaration, "zar" for a class
// implementation, "unknown" for any other kind.
std::u16string _scopeKind2kindCoded(browseCommonTypes::scopeKind kind);

// The bare file name: "name_$arity_code.Scope" for a generic scope (arity
// above 0 and a "{" in the name, which is cut there), else
// "name_code.Scope".
std::u16string _mangleScopeFileName(std::u16string_view name, std::u16string_view kindCode,
                                    browseCommonTypes::arity arity);

// The scope file of a scope in directory: backslashes of a namespace-
// qualified name become "$"; the name keeps its letter case.
std::u16string _getScopeFileName(std::u16string_view scopeName, browseCommonTypes::arity arity,
                                 browseCommonTypes::scopeKind kind, std::u16string_view directory);

// "timeAndFingerPrint.ScopeInfo" in directory.
std::u16string _getScopeInfoFileName(std::u16string_view directory);

// directory and the last component of name joined: the component alone
// when directory is empty, directly after a directory that ends in a
// separator, otherwise after "/" when either holds a "/", else after "\".
std::u16string joinFileName(std::u16string_view directory, std::u16string_view name);

}  // namespace zrk::browseRecord
