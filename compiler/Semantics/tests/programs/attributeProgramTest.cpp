// zrkCompiler on small programs whose attributes name predicates: the
// operator-in support attributes, debug writers and presenters; the whole
// output of each.
#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

class AttributePrograms : public ProgramCases {};

TEST_P(AttributePrograms, WholeOutput) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(
    NameReferences, AttributePrograms,
    ::testing::Values(
        ProgramCase{"a determ test of two input arguments is accepted",
                    "class c\ndomains\n    d = d(integer V) [in_test(contains)].\npredicates\n"
                    "    contains : (integer E, d C) determ.\nend class c\n\n"
                    "implement c\nclauses\n    contains(E, d(E)).\nend implement c\n",
                    "", 0},
        ProgramCase{"a procedure is no membership test",
                    "class c\ndomains\n    d = d(integer V) [in_test(contains)].\npredicates\n"
                    "    contains : (integer E, d C).\nend class c\n\n"
                    "implement c\nclauses\n    contains(_, _).\nend implement c\n",
                    "t.zar(3,31) : error c318: No suitable implementation predicate is defined for attribute "
                    "'in_test(contains)' (predicate 'contains/2 determ' for collection of type 'c::d' is expected)\n"
                    "        t.zar(3,5) : See also\n"
                    "        t.zar(5,5) : See also\n",
                    1},
        ProgramCase{"the test and the iteration disagree on the element type",
                    "class c\ndomains\n    d = d(integer V) [in_test(p), in_iterate(q)].\npredicates\n"
                    "    p : (integer E, d C) determ.\n    q : (d C) -> string E nondeterm.\nend class c\n\n"
                    "implement c\nclauses\n    p(E, d(E)).\n    q(_) = \"a\".\nend implement c\n",
                    "t.zar(5,10) : error c317: Operator 'in' implementation predicates 'c::p/2' and 'c::q/1->' "
                    "have different types for element of collection('_builtIn::integer' and '_builtIn::string).\n"
                    "        t.zar(6,18) : See also\n"
                    "        t.zar(3,23) : See also\n"
                    "        t.zar(3,35) : See also\n",
                    1},
        ProgramCase{"two fitting overloads",
                    "interface coll\n    supports a, b\ndomains\n    d = d(integer V) [in_test(contains)].\n"
                    "end interface coll\n\n"
                    "interface a\npredicates\n    contains : (integer E, coll::d C) determ.\nend interface a\n\n"
                    "interface b\npredicates\n    contains : (string E, coll::d C) determ.\nend interface b\n",
                    "t.zar(4,31) : error c217: Ambiguous name usage 'contains'\n"
                    "        t.zar(9,5) : See also\n",
                    1},
        ProgramCase{"a debug writer on a synonym domain",
                    "class c\ndomains\n    e = e(integer V).\n    d = e [debugwriter(toText)].\npredicates\n"
                    "    toText : (d X) -> string Text.\nend class c\n\n"
                    "implement c\nclauses\n    toText(_) = \"d\".\nend implement c\n",
                    "t.zar(4,12) : error c319: Attribute 'debugwriter(toText)' cannot be defined for synonym "
                    "type 'c::d'\n",
                    1},
        ProgramCase{"a determ presenter",
                    "interface outputstream\nend interface outputstream\n\n"
                    "class c\ndomains\n    d = d(integer V) [presenter(p)].\npredicates\n"
                    "    p : (outputstream S, d X) determ.\nend class c\n\n"
                    "implement c\nclauses\n    p(_, _).\nend implement c\n",
                    "t.zar(6,33) : error c318: No suitable implementation predicate is defined for attribute "
                    "'presenter(p)' (predicate 'p : (outputstream, c::d)' is expected)\n"
                    "        t.zar(8,5) : See also\n",
                    1},
        ProgramCase{"a string in place of the name, and a presenter on a class",
                    "class c\n    [presenter(p)]\ndomains\n    d = d(integer V) [in_test(\"contains\")].\n"
                    "predicates\n    p : (integer X).\nend class c\n\n"
                    "implement c\nclauses\n    p(_).\nend implement c\n",
                    "t.zar(4,23) : warning c191: Unsupported or unexpected attribute: 'in_test(\"contains\")'\n"
                    "t.zar(2,6) : warning c191: Unsupported or unexpected attribute: 'presenter(p)'\n",
                    0},
        ProgramCase{"an accepted presenter and debug writer",
                    "interface outputstream\nend interface outputstream\n\n"
                    "class c\ndomains\n    d = d(integer V) [presenter(p), debugwriter(toText)].\npredicates\n"
                    "    p : (outputstream S, d X).\n    toText : (d X) -> string Text.\nend class c\n\n"
                    "implement c\nclauses\n    p(_, _).\n    toText(_) = \"d\".\nend implement c\n",
                    "", 0}));

}  // namespace
}  // namespace zrk::compiler::testing
