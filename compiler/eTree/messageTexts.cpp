#include "compiler/eTree/messageTexts.h"

#include "compiler/eTree/eTreeDump.h"

namespace zrk::compiler::eTools {

std::u16string term2Message(const eTerm* term) { return eTree::text(term); }
std::u16string member2Message(const eMemberDeclaration* member) { return eTree::text(member); }
std::u16string flowPattern2Message(const eFlowPattern* pattern) { return eTree::text(pattern); }

}  // namespace zrk::compiler::eTools
