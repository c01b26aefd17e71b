// The texts by which messages, internal errors, the log and listings show
// terms, literals, locations and cursors: one line, source-like for what a
// user writes, a keyword or an alternative's name for control constructs
// and the forms only compiler phases make. None fails or changes the tree.
#pragma once

#include <string>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

std::u16string term2Message(const eTerm* term);
// "(" + the texts joined by ", " + ")"; "" for no terms.
std::u16string termList2Message(List<const eTerm*> terms);
// The texts joined by ", ".
std::u16string termList2Message_inner(List<const eTerm*> terms);
// Lists in brackets, "[]", "A in B", else the function and its arguments.
std::u16string termApplication2Message(const eTerm* function, List<const eTerm*> arguments);
// The head's text and the tail's: [a,b|T] without the brackets.
std::u16string list2Message(const eTerm* head, const eTerm* tail);
std::u16string listTail2Message(const eTerm* tail);
std::u16string objectSelectorApplication2Message(const eTerm* object, const eSelector* selector);
// The member text of the functor's declaration when it is known, else its
// name.
std::u16string eFunctor2Message(const eFunctor* functor);
std::u16string literal2Message(const eLiteral* literal);
// Decimal, signed or unsigned by the value's flag.
std::u16string compileTimeInt2Message(basicTypes::compileTimeInt_ex value);
// The run time's text of a real.
std::u16string compileTimeFloat2Message(double value);
std::u16string location2Message(const eLocation* location);
// "file(line,column)"; "" for the predefined cursor.
std::u16string cursor2Message(const syntax::cursor& c);

}  // namespace zrk::compiler::eTools
