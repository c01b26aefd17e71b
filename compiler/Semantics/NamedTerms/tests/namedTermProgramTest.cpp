// zrkCompiler on small programs whose clause bodies use names wrongly:
// the whole output and the exit code.
#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

using NamedTermPrograms = ProgramCases;

TEST_P(NamedTermPrograms, WholeOutput) { expectWholeOutput(); }

const ProgramCase cases[] = {
    {"an undeclared name",
     "class c\npredicates\n    run : ().\nend class c\n\nimplement c\nclauses\n    run() :-\n        nosuch.\n"
     "end implement c\n",
     "t.zar(9,9) : error c229: Undeclared identifier 'nosuch'\n", 1},
    {"calls of an undeclared arity and of a function as a goal",
     "class c\npredicates\n    p : (integer X).\n    p : (integer X, integer Y).\n    f : () -> integer.\n"
     "    run : ().\nend class c\n\nimplement c\nclauses\n    p(_).\n\n    p(_, _).\n\n    f() = 1.\n\n"
     "    run() :-\n        p(1, 2, 3),\n        f().\nend implement c\n",
     "t.zar(18,9) : error c229: Undeclared identifier 'p/3', the identifier is known as 'p/1' in the class 'c', "
     "'p/2' in the class 'c'\n"
     "        t.zar(3,5) : See also\n"
     "        t.zar(4,5) : See also\n"
     "t.zar(19,9) : error c503: Expression is used where a formula is expected\n"
     "        t.zar(5,5) : See also\n",
     1},
    {"a function as a goal",
     "class c\npredicates\n    f : () -> integer.\n    run : ().\nend class c\n\nimplement c\nclauses\n"
     "    f() = 1.\n\n    run() :-\n        f.\nend implement c\n",
     "t.zar(12,9) : error c503: Expression is used where a formula is expected\n"
     "        t.zar(3,5) : See also\n",
     1},
    {"an object member in a class predicate",
     "interface obj\nend interface obj\n\nclass c : obj\nconstructors\n    new : ().\npredicates\n    run : ().\n"
     "end class c\n\nimplement c\npredicates\n    inc : ().\nclauses\n    new().\n\n    inc().\n\n    run() :-\n"
     "        inc.\nend implement c\n",
     "t.zar(20,9) : error c530: The object member 'inc' is used in the class predicate\n"
     "        t.zar(13,5) : See also\n",
     1},
    {"object facts in an object predicate and a constructor",
     "interface obj\nend interface obj\n\nclass c : obj\nconstructors\n    new : ().\nend class c\n\nimplement c\n"
     "facts\n    count : integer := 0.\npredicates\n    inc : ().\nclauses\n    new() :-\n        count := 1.\n\n"
     "    inc() :-\n        count := count + 1.\nend implement c\n",
     "", 0},
    {"a constant of two opened classes",
     "class a\nconstants\n    k : integer = 1.\nend class a\n\nclass b\nconstants\n    k : integer = 2.\nend class b\n\n"
     "class c\npredicates\n    run : (integer X) procedure (o).\nend class c\n\nimplement c\n    open a, b\n"
     "clauses\n    run(k).\nend implement c\n",
     "t.zar(19,9) : error c217: Ambiguous name usage 'k'\n"
     "        t.zar(3,5) : See also\n",
     1},
    {"a predicate assigned",
     "class c\npredicates\n    q : () -> integer.\n    run : ().\nend class c\n\nimplement c\nclauses\n"
     "    q() = 1.\n\n    run() :-\n        q := 1.\nend implement c\n",
     "t.zar(12,9) : error c283: Undeclared fact variable 'c::q'\n", 1},
    {"a read-only property assigned",
     "class c\nproperties\n    r : integer (o).\npredicates\n    run : ().\nend class c\n\nimplement c\nclauses\n"
     "    r() = 1.\n\n    run() :-\n        r := 2.\nend implement c\n",
     "t.zar(13,9) : error c283: The property 'c::r' is read-only\n", 1},
    {"a write-only property read",
     "class c\nproperties\n    w : integer (i).\npredicates\n    run : (integer X) procedure (o).\nend class c\n\n"
     "implement c\nclauses\n    w(_).\n\n    run(X) :-\n        X = w.\nend implement c\n",
     "t.zar(13,13) : error c283: The property 'c::w' is write-only\n", 1},
    {"a fact variable assigned",
     "class c\npredicates\n    run : ().\nend class c\n\nimplement c\nclass facts\n    counter : integer := 0.\n"
     "clauses\n    run() :-\n        counter := counter + 1.\nend implement c\n",
     "", 0},
    {"a compile-time name in a constant's value",
     "class c\nconstants\n    n : string = predicate_name().\nend class c\n",
     "t.zar(3,18) : error c254: Illegal usage of the built-in compile time predicate\n", 1},
    {"a compile-time name in a clause", "class c\npredicates\n    p : (string X) -> string.\nend class c\n\n"
     "implement c\nclauses\n    p(_) = predicate_name().\nend implement c\n",
     "", 0},
    {"a component named by a name",
     "class tools\nend class tools\n\n#externally tools #from componentName\n",
     "t.zar(4,25) : error c229: Undeclared identifier 'componentName'\n"
     "t.zar(4,25) : error c200: String literal or constant is expected\n",
     1},
};

INSTANTIATE_TEST_SUITE_P(Names, NamedTermPrograms, ::testing::ValuesIn(cases));

}  // namespace
}  // namespace zrk::compiler::testing
