// The automation script's text form: the fact database `script_input`,
// whose fact `script` holds a list of statements of the compound domain
// `scriptStmt` (34 functors, table in scriptStatements.h), read with the
// run time's consult and written with its term writer.
//
// Statements and lists are the run time's collected terms. They stay
// reachable from the database (whose storage lies in the descriptor
// builder's uncollectable image) until the next consult or the end of the
// object, so the words handed out may be kept in C++ objects that live no
// longer than that: the collector never needs to see those copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commonTools/factDatabaseText.h"
#include "ide/debugger/scriptEngine/scriptStatements.h"

namespace zrk::ide::scriptEngine {

using Term = ZRK::RunTime::descriptors::Term;
using Word = ZRK::RunTime::descriptors::Word;

class scriptInput {
 public:
  scriptInput();

  // Empties the database and consults text. Answers the statement list of
  // the first `script` fact, nullopt when there is none. Raises the run
  // time's numbered error (as RunTimeErrorException) for text that is no
  // fact file of `script_input`.
  std::optional<Term> consult(std::u16string_view text);

  // Lists: the empty list, a cell's head and tail.
  static bool isEmpty(Term list) { return list == 1; }
  static Term head(Term list) { return reinterpret_cast<const Term*>(list)[0]; }
  static Term tail(Term list) { return reinterpret_cast<const Term*>(list)[1]; }

  // A statement's functor and arguments (index from 0, as the table
  // declares them).
  statementKind kind(Term statement) const;
  static int32_t integerArgument(Term statement, unsigned index);
  static uint32_t unsignedArgument(Term statement, unsigned index);
  static std::u16string stringArgument(Term statement, unsigned index);
  static bool booleanArgument(Term statement, unsigned index);
  static Term listArgument(Term statement, unsigned index) { return word(statement, index); }

  // The statement as scripts write it: the run time's text forms of its
  // arguments, and "()" after a functor without arguments ("write(\"x\")",
  // "terminate()").
  std::u16string text(Term statement) const;
  // A new statement without arguments.
  Term statement(statementKind kind) const;

 private:
  static Word word(Term statement, unsigned index) { return reinterpret_cast<const Word*>(statement)[index + 1]; }

  FactDatabaseText database_;
  const ZRK::RunTime::typeLibrary* statements_ = nullptr;
  const ZRK::RunTime::typeLibrary* strings_ = nullptr;
  uint32_t firstFunctorNumber_ = 0;
};

}  // namespace zrk::ide::scriptEngine
