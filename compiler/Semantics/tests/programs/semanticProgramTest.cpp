// zrkCompiler on small programs through semantic analysis: the whole
// output and the exit code of batches of main files (programBatch.h).
#include "compiler/Semantics/tests/programs/programBatch.h"

namespace zrk::compiler::testing {
namespace {

// Scopes, type names and type variables: each fault once, at its place.
TEST(SemanticPrograms, ScopeAndTypeFaults) {
  expectBatch(
      {
          // The unknown type becomes the fallback domain: nothing more.
          {"unknownType.zar", "class c\npredicates\n    p : (foo X).\nend class c\n",
           "unknownType.zar(3,10) : error c205: Unknown domain/interface 'foo'\n"},
          // The construction interface is linked in step 1, which stops
          // the phase: the unknown type of step 3 is not reached.
          {"unknownInterface.zar", "class c : nosuch\npredicates\n    p : (foo X).\nend class c\n",
           "unknownInterface.zar(1,11) : error c218: Unknown interface 'nosuch'\n"},
          // An interface's unused parameter; the implementation's never.
          {"unusedParameter.zar",
           "interface g{@T}\nend interface g\n\ninterface h{@T}\npredicates\n    p : (@T X).\nend interface h\n\n"
           "class c{@T} : h{@T}\nend class c\n\nimplement c{@T}\nend implement c\n",
           "unusedParameter.zar(1,13) : error c352: Unused type parameter '@T'\n"},
          {"bareGeneric.zar",
           "interface g{@T}\npredicates\n    p : (@T X).\nend interface g\n\ninterface h\n    supports g\n"
           "end interface h\n",
           "bareGeneric.zar(7,14) : error c219: The interface 'g{@T}' takes 1 argument(s)\n"
           "        bareGeneric.zar(1,11) : See also\n"},
          {"synonymCycle.zar", "class c\ndomains\n    d1 = d2.\n    d2 = d1.\nend class c\n",
           "synonymCycle.zar(3,5) : error c211: Recursive declaration 'd1'\n"},
          {"scopeParameters.zar",
           "interface g{@T}\npredicates\n    p : (@T X, @U Y).\n    q : (T X) -> @T.\nend interface g\n\n"
           "class c{@T} : g{@T}\npredicates\n    r : (@T X).\nend class c\n",
           "scopeParameters.zar(3,16) : error c353: Free parameter '@U' is used in type expression\n"
           "        scopeParameters.zar(1,11) : See also\n"
           "scopeParameters.zar(4,10) : error c178: 'T' already is used as a scope parameter '@T'\n"
           "        scopeParameters.zar(1,13) : See also\n"
           "scopeParameters.zar(9,10) : error c356: Scope parameter '@T' used in a class entity (maybe use a local "
           "parameter instead)\n"},
      },
      1);
}

// Implementations to their declarations (implementations are taken the
// later first), flow patterns against argument types, and the two passes
// of a file: each reports its own faults once.
TEST(SemanticPrograms, ImplementationAndMemberFaults) {
  expectBatch(
      {
          {"implementations.zar",
           "interface pair{@A, @B}\npredicates\n    p : (@A X, @B Y).\nend interface pair\n\n"
           "class c{@A, @B} : pair{@A, @B}\nend class c\n\nimplement c{@A}\nend implement c\n\n"
           "class d{@A} : pair{@A, @A}\nend class d\n\nimplement d{@B}\nend implement d\n",
           "implementations.zar(15,13) : error c330: The parameter '@B' is not the same as in the declaration '@A'\n"
           "        implementations.zar(12,9) : See also\n"
           "implementations.zar(9,11) : error c331: The implementation 'c{@A}' has a different number of arguments "
           "than the declaration 'c{@A,@B}'\n"
           "        implementations.zar(6,7) : See also\n"},
          {"noDeclaration.zar", "implement d\nend implement d\n",
           "noDeclaration.zar(1,11) : error c223: A class declaration is not found for the implementation 'd'\n"},
          {"flows.zar",
           "class c\npredicates\n    p : (integer X) procedure (f(i)).\n    q : (f X) procedure (f(i,o)).\n"
           "domains\n    f = f(integer).\nend class c\n",
           "flows.zar(3,32) : error c243: Illegal flow pattern 'f(i)'\n"
           "flows.zar(4,26) : error c244: The functor 'f/2->' does not belong to the domain 'c::f'\n"},
          {"twoPasses.zar",
           "class c\npredicates\n    p : (foo X).\nend class c\n\nimplement c\nclass predicates\n    q : (bar X).\n"
           "clauses\n    p(_).\n    q(_).\nend implement c\n",
           "twoPasses.zar(3,10) : error c205: Unknown domain/interface 'foo'\n"
           "twoPasses.zar(8,10) : error c205: Unknown domain/interface 'bar'\n"},
      },
      1);
}

}  // namespace
}  // namespace zrk::compiler::testing
