// zrkCompiler on small programs about the relations between scopes:
// supports cycles, predicates and properties taken from interfaces, the
// checks of supports, inherits, resolutions and delegations, conflicting
// and sealed supports, members of classes without objects, and the export
// and externally directives. Whole outputs and exit codes.
#include "compiler/Semantics/tests/programs/programBatch.h"

namespace zrk::compiler::testing {
namespace {

TEST(RelationPrograms, Probe) {
  expectBatch(
      {
          {"recursion.zar",
           "interface a\n    supports b\npredicates\n    p : (foo X).\nend interface a\n\n"
           "interface b\n    supports a\nend interface b\n\n"
           "class c : a\nend class c\n\nimplement c\nclauses\n    p(_).\nend implement c\n",
           ""},
          {"diamond.zar",
           "interface d\npredicates\n    p : ().\nend interface d\n\ninterface b\n    supports d\nend interface b\n\n"
           "interface c\n    supports d\nend interface c\n\ninterface a\n    supports b, c\nend interface a\n",
           ""},
          {"propertiesFrom.zar",
           "interface s\npredicates\n    p : ().\nend interface s\n\ninterface t\nproperties from s\n    p\n"
           "end interface t\n",
           ""},
          {"predicatesFromSupported.zar",
           "interface s\npredicates\n    p : ().\nend interface s\n\ninterface t\n    supports s\npredicates from s\n"
           "    p\nend interface t\n",
           ""},
          {"notInherited.zar",
           "interface i\npredicates\n    p : ().\nend interface i\n\nclass b : i\nend class b\n\n"
           "implement b\nclauses\n    p().\nend implement b\n\nclass c : i\nend class c\n\n"
           "implement c\nresolve\n    p from b\nend implement c\n",
           ""},
          {"notSupported.zar",
           "interface i\npredicates\n    p : ().\nend interface i\n\ninterface j\npredicates\n    q : ().\n"
           "end interface j\n\nclass b : i\nend class b\n\nimplement b\nclauses\n    p().\nend implement b\n\n"
           "class c : i\nend class c\n\nimplement c\n    inherits b\nresolve\n    interface j from b\n"
           "end implement c\n",
           ""},
          {"noObjects.zar",
           "interface i\nend interface i\n\nclass b : i\nend class b\n\nimplement b\nend implement b\n\n"
           "class c\nend class c\n\nimplement c\n    inherits b\n    supports i\nend implement c\n",
           ""},
          {"conflict.zar",
           "interface g{@T}\npredicates\n    p : (@T X).\nend interface g\n\ninterface k\n    supports g{unsigned}\n"
           "end interface k\n\ninterface h\n    supports g{integer}, k\nend interface h\n",
           ""},
          {"sealed.zar", "interface s\n    [sealed]\nend interface s\n\ninterface t\n    supports s\nend interface t\n",
           ""},
          {"directives.zar",
           "#export c, d\n#externally c, e #from \"lib\", f #from k\n\ninterface i\nend interface i\n\n"
           "class c\nend class c\n\nclass d : i\nend class d\n\nimplement d\nend implement d\n\n"
           "class e\npredicates\n    p : ().\nend class e\n\nimplement e\nclauses\n    p().\nend implement e\n\n"
           "class f\npredicates\n    q : ().\nend class f\n",
           ""},
          {"classMembers.zar",
           "class c\nend class c\n\nimplement c\nfacts\n    f : integer := 0.\npredicates\n    p : ().\n"
           "clauses\n    p().\nend implement c\n\nclass d\nconstructors\n    new : ().\nend class d\n",
           ""},
          {"delegation.zar",
           "interface i\nend interface i\n\nclass c\nend class c\n\nimplement c\ndelegate\n    interface i to x\n"
           "class facts\n    x : i := erroneous.\nend implement c\n",
           ""},
          {"alreadySupported.zar",
           "interface i\nend interface i\n\nclass c : i\nend class c\n\nimplement c\n    supports i\nend implement c\n",
           ""},
      },
      1);
}

}  // namespace
}  // namespace zrk::compiler::testing
