// zrkCompiler on small files with scope relations, resolutions,
// delegations and predicates-from sections: the whole output and the exit
// code of each run.
#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

const ProgramCase programCases[] = {
    {"a class implementation supporting its own class",
     "interface i\nend interface i\nclass c : j\nend class c\nimplement c\n    supports c, i\nend implement c\n"
     "interface j\nend interface j\n",
     "t.zar(6,14) : warning c213: The name 'c' in supports/predicates from/opens/inherits/resolve equals to the "
     "scope name\n", 0},
    {"one interface twice in supports",
     "interface i\nend interface i\ninterface j\n    supports i, j, i\nend interface j\n",
     "t.zar(4,17) : warning c213: The name 'j' in supports/predicates from/opens/inherits/resolve equals to the "
     "scope name\n"
     "t.zar(4,20) : warning c214: Duplicated name 'i' in the list of scope names\n", 0},
    {"a generic interface supported with other type arguments",
     "interface g{@T}\n    supports g, g{@T}, g{integer}\npredicates\n    p : (@T).\nend interface g\n"
     "interface h\n    supports g{integer}, k        , g{integer}\nend interface h\ninterface k\nend interface k\n",
     "t.zar(2,17) : warning c213: The name 'g{@T}' in supports/predicates from/opens/inherits/resolve equals to "
     "the scope name\n"
     "t.zar(2,24) : warning c213: The name 'g{integer}' in supports/predicates from/opens/inherits/resolve equals "
     "to the scope name\n"
     "t.zar(7,37) : warning c214: Duplicated name 'g{integer}' in the list of scope names\n"
     "t.zar(2,14) : error c219: The interface 'g{@T}' takes 1 argument(s)\n"
     "        t.zar(1,11) : See also\n", 1},
    {"self references by namespace",
     "namespace n\ninterface i\n    supports i, \\n\\i, \\i, m\\i\nend interface i\n"
     "namespace m\ninterface i\nend interface i\n",
     "t.zar(3,20) : warning c213: The name 'n\\i' in supports/predicates from/opens/inherits/resolve equals to the "
     "scope name\n"
     "t.zar(3,24) : warning c214: Duplicated name 'i' in the list of scope names\n"
     // The unqualified i is the interface itself: a supports cycle.
     "t.zar(2,11) : error c235: The interface 'n\\i' has recursion for the interface 'n\\i' in the list of "
     "supported interfaces\n", 1},
    {"inherits and opens",
     "namespace pfc\nclass x\nend class x\nnamespace \\\nclass a\nend class a\nclass b : o\nend class b\n"
     "class c : o\nend class c\nimplement c\n    inherits c, b, b\n    open a, a, pfc\\, pfc\\\nend implement c\n"
     "interface o\nend interface o\n",
     "t.zar(12,14) : warning c213: The name 'c' in supports/predicates from/opens/inherits/resolve equals to the "
     "scope name\n"
     "t.zar(12,20) : warning c214: Duplicated name 'b' in the list of scope names\n"
     "t.zar(13,13) : warning c214: Duplicated name 'a' in the list of scope names\n", 0},
    {"p resolved from two classes",
     "class a : i\nend class a\nclass b : i\nend class b\nclass c : i\nend class c\n"
     "implement c inherits a, b\nresolve\n    p from a,\n    p from b,\n    q from a\nend implement c\n"
     "interface i\npredicates\n    p : ().\n    q : ().\nend interface i\n",
     "t.zar(10,5) : warning c228: A duplicated resolution or delegation for: 'p'\n"
     "        t.zar(9,5) : See also\n", 0},
    {"p then p/2", "implement c\nresolve\n    p externally,\n    p/2 externally\nend implement c\n",
     "t.zar(4,5) : error c259: Resolution or delegation of the predicate or interface 'p' is overridden\n"
     "        t.zar(3,5) : See also\n", 1},
    {"interface resolutions",
     "interface i\nend interface i\nclass a : i\nend class a\nclass b : i\nend class b\nclass c : i\nend class c\n"
     "implement c inherits a, b\nresolve\n    interface i from c,\n    interface i from a,\n    interface i from b\n"
     "end implement c\n",
     "t.zar(11,22) : warning c213: The name 'c' in supports/predicates from/opens/inherits/resolve equals to the "
     "scope name\n"
     "t.zar(13,15) : warning c228: A duplicated resolution or delegation for: 'i'\n"
     "        t.zar(12,15) : See also\n", 0},
    {"delegations",
     "implement c\ndelegate\n    interface i to f,\n    interface i to g,\n    p to f,\n    p/1 to g,\n"
     "    q/1 to f,\n    q/2 to g\nend implement c\n",
     "t.zar(4,5) : error c228: A duplicated resolution or delegation for: 'i'\n"
     "        t.zar(3,5) : See also\n"
     "t.zar(6,5) : error c259: Resolution or delegation of the predicate or interface 'p/1' is overridden\n"
     "        t.zar(5,5) : See also\n", 1},
    // The checker lets arities through up to 4294967294; a translated
    // resolution holds at most 2147483647.
    {"resolution and delegation arities above 2147483647",
     "implement c\nresolve\n    p/2147483648 externally,\n    p/2147483647 externally,\n    p externally\n"
     "delegate\n    q/4294967294 to f\nend implement c\n",
     "t.zar(3,6) : error c167: An arity must be represented as a decimal number in range [0..2147483647]\n"
     "t.zar(5,5) : error c259: Resolution or delegation of the predicate or interface 'p' is overridden\n"
     "        t.zar(4,5) : See also\n"
     "t.zar(7,6) : error c167: An arity must be represented as a decimal number in range [0..2147483647]\n", 1},
    {"an arity the checker refused is reported once",
     "implement c\nresolve\n    p/4294967295 externally\nend implement c\n",
     "t.zar(3,6) : error c167: An arity must be represented as a decimal number in range [0..4294967295]\n", 1},
    {"predicates from",
     "interface i predicates p : (). q : (integer X). r : ().\nproperties v : integer. end interface i\n"
     "interface j\npredicates from i\n    p, q/1, p\npredicates from i\n    q/1, r\npredicates from j\n    s\n"
     "properties from i\n    v\nend interface j\n",
     "t.zar(5,5) : warning c228: A duplicated resolution or delegation for: 'p'\n"
     "        t.zar(5,13) : See also\n"
     "t.zar(7,5) : warning c228: A duplicated resolution or delegation for: 'q'\n"
     "        t.zar(5,8) : See also\n"
     "t.zar(8,17) : warning c213: The name 'j' in supports/predicates from/opens/inherits/resolve equals to the "
     "scope name\n", 0},
    {"every relation without a fault",
     "namespace pfc\nclass x\nend class x\nnamespace \\\n"
     "interface i\npredicates\n    p : ().\n    q : ().\n    r : (integer X, ...).\n    t : ().\n"
     "    s : (integer X, integer Y) -> integer.\nend interface i\n"
     "interface k\npredicates\n    w : ().\nproperties\n    v : integer.\nend interface k\n"
     "interface j\n    supports i\npredicates from k\n    w\nproperties from k\n    v\nend interface j\n"
     "class a : j\npredicates\n    r2 : (integer X, ...).\nend class a\nclass c : i\nend class c\n"
     "implement c\n    inherits a\n    supports j\n    open a, pfc\\\nresolve\n    interface i from a,\n"
     "    p/0 from a,\n    q externally,\n    r/1... from a::r2,\n    t externally from \"lib.dll\"\ndelegate\n"
     "    interface j to f,\n    s/2-> to f\nfacts\n    f : j := erroneous.\nend implement c\n",
     "", 0},
};

class RelationsProgram : public ProgramCases {};

TEST_P(RelationsProgram, WholeOutputAndExitCode) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(Cases, RelationsProgram, ::testing::ValuesIn(programCases),
                         zrk::testing::caseName<ProgramCase>);

}  // namespace
}  // namespace zrk::compiler::testing
