// The texts of tree items inside messages and internal errors. Until the
// message-text toolbox is built they are the items' text form (eTreeDump.h),
// except that names without scope, their applications and string and
// integral literals read as written (the attribute messages name them); the
// toolbox replaces these bodies, and every report that names an item
// already goes through them.
#pragma once

#include <string>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

std::u16string term2Message(const eTerm* term);
std::u16string member2Message(const eMemberDeclaration* member);
std::u16string flowPattern2Message(const eFlowPattern* pattern);
std::u16string typeExpression2Message(const eTypeExpression* type);
// A variable's location: a named variable as written, any other its text
// form.
std::u16string location2Message(const eLocation* location);

}  // namespace zrk::compiler::eTools
