// The library's outside surface: the nine operations that the compiler and
// the development environment call, each forwarding to the part of the
// library that does the work. Results and exceptions pass through
// unchanged; no export adds checks of its own. The three factories make a
// new object on every call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "symbolAtlas/binaryStreams.h"
#include "symbolAtlas/browseRecordStream.h"
#include "symbolAtlas/browseScopesInfoFile.h"
#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/symbolAtlas.h"

namespace zrk::symbolAtlasDll {

// A browse database resolving relative source file names against
// baseDirectory.
std::shared_ptr<symbolAtlas> _mk_symbolAtlas(std::u16string_view baseDirectory);

// A predicate item of the caller's own, in no member table.
std::shared_ptr<debPredicateInfo> _mk_debPredicateInfo(std::u16string_view name, browseCommonTypes::predBits bits,
                                                       browseCommonTypes::arity arity,
                                                       const browseCommonTypes::cursorRange& extent,
                                                       const std::shared_ptr<debScopeInfo>& scope);

// Creates the all-scopes info file fileName for writing.
std::unique_ptr<browseScopesInfoFile> _mk_browseScopesInfoFile(std::u16string_view fileName);

// Replays a browse or scope file into callback (a reader of its own per
// call); answers the version check.
browseCommonTypes::status _read(binaryInputStream& stream, browseRecordStream& callback);

// A record writer over the unit's browse file stream; stream and log
// (which may be null) must outlive it, and the caller closes them.
std::unique_ptr<browseRecordStream> _getWriter(binaryOutputStream& stream, std::u16string_view outputDirectory,
                                               binaryOutputStream* log);

// The all-scopes info file's name in directory.
std::u16string _getScopeInfoFileName(std::u16string_view directory);

// Runs operation holding the cross-process lock of fileName; a failing
// operation does not make the guard fail (the _dt form answers it).
void guardFileOperation(std::u16string_view fileName, const std::function<bool()>& operation);
bool guardFileOperation_dt(std::u16string_view fileName, const std::function<bool()>& operation);

// The scope file of a scope in directory.
std::u16string _getScopeFileName(std::u16string_view scopeName, browseCommonTypes::arity arity,
                                 browseCommonTypes::scopeKind kind, std::u16string_view directory);

}  // namespace zrk::symbolAtlasDll
