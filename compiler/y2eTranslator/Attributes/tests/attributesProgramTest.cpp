// zrkCompiler on small files with attributes: the whole output and the
// exit code of each run.
#include "compiler/y2eTranslator/Relations/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

const ProgramCase programCases[] = {
    {"an unknown attribute of a class", "class c\n    [foo]\nend class c\n",
     "t.zar(2,6) : warning c193: Unknown attribute: 'foo'\n", 0},
    {"sealed on a predicate", "class c\npredicates\n    p : () [sealed].\nend class c\n",
     "t.zar(3,13) : warning c191: Unsupported or unexpected attribute: 'sealed'\n", 0},
    {"sealed on an interface", "interface i\n    [sealed]\nend interface i\n", "", 0},
    {"used twice", "class c\npredicates\n    p : () [used, used].\nend class c\n",
     "t.zar(3,19) : warning c192: Attribute duplication or conflict is ignored: 'used'\n"
     "        t.zar(3,13) : See also\n",
     0},
    {"an input attribute on an output argument",
     "class c\npredicates\n    p : (integer X [in]) procedure (o).\nend class c\n",
     "t.zar(3,21) : warning c191: Unsupported or unexpected attribute: 'in'\n"
     "        t.zar(3,37) : See also\n",
     0},
    {"the messages of one list from the last attribute to the first",
     "interface i\n    [used, in, sealed, union, sealed]\nend interface i\n",
     "t.zar(2,24) : warning c191: Unsupported or unexpected attribute: 'union'\n"
     "t.zar(2,12) : warning c191: Unsupported or unexpected attribute: 'in'\n"
     "t.zar(2,6) : warning c191: Unsupported or unexpected attribute: 'used'\n"
     "t.zar(2,31) : warning c192: Attribute duplication or conflict is ignored: 'sealed'\n"
     "        t.zar(2,16) : See also\n",
     0},
};

class AttributesProgram : public ProgramCases {};

TEST_P(AttributesProgram, WholeOutputAndExitCode) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(Cases, AttributesProgram, ::testing::ValuesIn(programCases),
                         zrk::testing::caseName<ProgramCase>);

}  // namespace
}  // namespace zrk::compiler::testing
