// The values of the compile-time names a program can ask for where a term
// is written, and the program point: the clause or constant the linker is
// linking, the current scope, the source file and position of the term's
// cursor. The reserved-term rewriting turns each into a term of its value.
#include <cerrno>

#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Texts/programPointTerm.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "platform/errorText.h"
#include "platform/fileTime.h"
#include "platform/localTime.h"

namespace zrk::compiler::semantics {

namespace {

void reportIllegalUse(scopeLinker& linker, const syntax::cursor& at) {
  linker.messages().errorAndContinue(at.where, message(MessageKind::illegalCompileTimePred));
}

// The name the source file was opened under; the name it was given when
// it has none.
std::u16string_view physicalName(const syntax::inputSourceFile& file) {
  return file.fileName().empty() ? std::u16string_view(file.originalFileName()) : file.fileName();
}

std::u16string twoDigits(int32_t value) { return zrk::format(u"%02d", value); }

}  // namespace

std::u16string _getPredicateName(scopeLinker& linker, const syntax::cursor& at) {
  if (linker.currentClauseNameOpt) return std::u16string((*linker.currentClauseNameOpt)->string);
  reportIllegalUse(linker, at);
  return {};
}

std::u16string _getPredicateFullName(scopeLinker& linker, const syntax::cursor& at, eScopeSupport& scope) {
  return zrk::format(u"%s::%s", _getClassName(linker, scope), _getPredicateName(linker, at));
}

std::u16string _getClassName(scopeLinker&, eScopeSupport& scope) { return scope.message(); }

std::u16string _getSourceFileName(scopeLinker&, const syntax::cursor& at) {
  if (!at.where.file) return {};
  return std::u16string(path::fileName(physicalName(*at.where.file)));
}

std::u16string _getSourceFileTimeStamp(scopeLinker& linker, const syntax::cursor& at) {
  std::u16string name = at.where.file ? std::u16string(physicalName(*at.where.file)) : std::u16string();
  errno = 0;
  std::optional<platform::FileAttributes> attributes = platform::getFileAttributes(name);
  if (!attributes) {
    linker.messages().errorAndContinue(
        at.where, message(MessageKind::fileError, {name, u"getFileProperties", platform::errnoDescription(errno)}));
    return {};
  }
  platform::CalendarTime local = platform::localCalendarTime(static_cast<platform::Moment>(attributes->lastWriteTime));
  return zrk::format(u"%04d-%s-%s %s:%s:%s", local.year, twoDigits(local.month), twoDigits(local.day),
                     twoDigits(local.hour), twoDigits(local.minute), twoDigits(local.second));
}

std::u16string _getConstantName(scopeLinker& linker, const syntax::cursor& at) {
  if (linker.currentConstantOpt) return std::u16string((*linker.currentConstantOpt)->originalName());
  reportIllegalUse(linker, at);
  return {};
}

std::optional<std::u16string> _isLegal_programPointPredicate(scopeLinker& linker) {
  if (linker.currentClauseNameOpt) return std::u16string((*linker.currentClauseNameOpt)->string);
  if (linker.currentConstantOpt) return std::u16string((*linker.currentConstantOpt)->originalName());
  return std::nullopt;
}

const eTerm* _tryCreateProgramPointTerm_withCheck(scopeLinker& linker, eApplicationInfo* application,
                                                  eScopeSupport& scope) {
  std::optional<std::u16string> name = _isLegal_programPointPredicate(linker);
  if (!name) {
    reportIllegalUse(linker, application->getCursor());
    return nullptr;
  }
  return eTools::mk_programPointTerm(linker.treeContext(), application->getCursor(), *name, scope);
}

}  // namespace zrk::compiler::semantics
