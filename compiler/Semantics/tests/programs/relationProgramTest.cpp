// zrkCompiler on small programs about the relations between scopes:
// supports cycles, predicates and properties taken from interfaces, the
// checks of supports, inherits, resolutions and delegations, conflicting
// and sealed supports, members of classes without objects, and the export
// and externally directives. Whole outputs and exit codes.
#include <filesystem>
#include <regex>

#include "compiler/Semantics/tests/programs/programBatch.h"

namespace zrk::compiler::testing {
namespace {

// Supports cycles: one c235 at the interface where the search entered the
// cycle, and the phase stops there (the unknown type of step 3 is not
// reported); the implementation of a class constructing the cyclic
// interface is analysed without endless look-ups. A diamond is no cycle.
TEST(RelationPrograms, SupportsCycles) {
  expectBatch(
      {
          {"recursion.zar",
           "interface a\n    supports b\npredicates\n    p : (foo X).\nend interface a\n\n"
           "interface b\n    supports a\nend interface b\n\n"
           "class c : a\nend class c\n\nimplement c\nclauses\n    p(_).\nend implement c\n",
           "recursion.zar(1,11) : error c235: The interface 'a' has recursion for the interface 'b' in the list of "
           "supported interfaces\n"},
          {"diamond.zar",
           "interface d\npredicates\n    p : ().\nend interface d\n\ninterface b\n    supports d\nend interface b\n\n"
           "interface c\n    supports d\nend interface c\n\ninterface a\n    supports b, c\nend interface a\n\n"
           "class e : a\nend class e\n\nimplement e\nclauses\n    p().\nend implement e\n",
           ""},
      },
      1);
}

// Predicates and properties taken from interfaces.
TEST(RelationPrograms, PredicatesFrom) {
  expectBatch(
      {
          // A properties-from entry finds no predicate.
          {"propertiesFrom.zar",
           "interface s\npredicates\n    p : ().\nend interface s\n\ninterface t\nproperties from s\n    p\n"
           "end interface t\n",
           "propertiesFrom.zar(8,5) : error c277: The predicate or property 'p' that is specified in predicates "
           "from/resolve/delegate section is not found in the class or interface 's'\n"},
          {"predicatesFromSupported.zar",
           "interface s\npredicates\n    p : ().\nend interface s\n\ninterface t\n    supports s\npredicates from s\n"
           "    p\nend interface t\n",
           "predicatesFromSupported.zar(8,17) : error c232: Interface 's' is already fully supported\n"},
          // Found one level down through the source's own section: copied
          // into both, nothing reported.
          {"oneLevelDown.zar",
           "interface b\npredicates\n    p : ().\nend interface b\n\ninterface a\npredicates from b\n    p\n"
           "end interface a\n\ninterface i\npredicates from a\n    p\nend interface i\n",
           ""},
      },
      1);
}

// The supports, inherits and resolutions of class implementations.
TEST(RelationPrograms, SupportsInheritsAndResolutions) {
  expectBatch(
      {
          {"notInherited.zar",
           "interface i\npredicates\n    p : ().\nend interface i\n\nclass b : i\nend class b\n\n"
           "implement b\nclauses\n    p().\nend implement b\n\nclass c : i\nend class c\n\n"
           "implement c\nresolve\n    p from b\nend implement c\n",
           "notInherited.zar(19,12) : error c234: The class 'b' is not inherited\n"},
          {"notSupported.zar",
           "interface i\npredicates\n    p : ().\nend interface i\n\ninterface j\npredicates\n    q : ().\n"
           "end interface j\n\nclass b : i\nend class b\n\nimplement b\nclauses\n    p().\nend implement b\n\n"
           "class c : i\nend class c\n\nimplement c\n    inherits b\nresolve\n    interface j from b\n"
           "end implement c\n",
           "notSupported.zar(25,15) : error c233: The interface 'j' is not supported by the class or interface 'c'\n"},
          {"noObjects.zar",
           "interface i\nend interface i\n\nclass b : i\nend class b\n\nimplement b\nend implement b\n\n"
           "class c\nend class c\n\nimplement c\n    inherits b\n    supports i\nend implement c\n",
           "noObjects.zar(14,14) : error c284: It is illegal to use supports/inherits for the class 'c', which does "
           "not construct objects\n"
           "        noObjects.zar(10,7) : See also\n"},
          {"alreadySupported.zar",
           "interface i\nend interface i\n\nclass c : i\nend class c\n\nimplement c\n    supports i\nend implement c\n",
           "alreadySupported.zar(8,14) : warning c260: The interface 'i' is already supported in the class "
           "declaration\n"},
          {"delegation.zar",
           "interface i\nend interface i\n\nclass c\nend class c\n\nimplement c\ndelegate\n    interface i to x\n"
           "class facts\n    x : i := erroneous.\nend implement c\n",
           "delegation.zar(9,5) : error c200: Object class for the interface delegation is expected\n"
           "        delegation.zar(4,7) : See also\n"},
      },
      1);
}

// Delegations that a resolution or another delegation overrides, and an
// inherited class without objects. The unit takes the implementations
// the later first.
TEST(RelationPrograms, OverriddenDelegationsAndInheritance) {
  expectBatch(
      {
          {"delegations.zar",
           "interface i\npredicates\n    p : ().\nend interface i\n\ninterface j\n    supports i\nend interface j\n\n"
           "class c : j\nend class c\n\nimplement c\ndelegate\n    interface j to x,\n    interface i to y\n"
           "facts\n    x : j := erroneous.\n    y : i := erroneous.\nend implement c\n\n"
           "class d : i\nend class d\n\nimplement d\nresolve\n    p externally\ndelegate\n    p to x\n"
           "facts\n    x : i := erroneous.\nend implement d\n\n"
           "class e : j\nend class e\n\nimplement e\ndelegate\n    interface j to x,\n    interface i to x\n"
           "facts\n    x : j := erroneous.\nend implement e\n",
           "delegations.zar(40,15) : warning c259: Resolution or delegation of the predicate or interface 'i' is "
           "overridden\n"
           "        delegations.zar(39,15) : See also\n"
           "delegations.zar(29,5) : error c228: A duplicated resolution or delegation for: 'p'\n"
           "delegations.zar(16,15) : error c259: Resolution or delegation of the predicate or interface 'i' is "
           "overridden\n"
           "        delegations.zar(15,15) : See also\n"},
          {"inherits.zar",
           "interface i\nend interface i\n\nclass m\nend class m\n\nimplement m\nend implement m\n\n"
           "class c : i\nend class c\n\nimplement c\n    inherits m\nend implement c\n",
           "inherits.zar(14,14) : error c307: The class 'm' does not construct objects and therefore it cannot be "
           "inherited\n"},
      },
      1);
}

// Conflicting support instances and sealed interfaces.
TEST(RelationPrograms, ConflictingAndSealedSupports) {
  expectBatch(
      {
          {"conflict.zar",
           "interface g{@T}\npredicates\n    p : (@T X).\nend interface g\n\ninterface k\n    supports g{unsigned}\n"
           "end interface k\n\ninterface h\n    supports g{integer}, k\nend interface h\n",
           "conflict.zar(11,14) : error c236: Conflicting support instances 'g{_builtIn::integer}' and "
           "'g{_builtIn::unsigned}'\n"
           "        conflict.zar(11,26) : See also\n"},
          {"sealed.zar", "interface s\n    [sealed]\nend interface s\n\ninterface t\n    supports s\nend interface t\n",
           "sealed.zar(6,14) : error c220: Sealed interface 's' cannot be supported\n"
           "        sealed.zar(2,6) : See also\n"},
          // The class's own sealed construction interface may be listed.
          {"ownSealed.zar",
           "interface s\n    [sealed]\nend interface s\n\nclass c : s\nend class c\n\nimplement c\n    supports s\n"
           "end implement c\n",
           "ownSealed.zar(9,14) : warning c260: The interface 's' is already supported in the class declaration\n"},
      },
      1);
}

// Members that a class without objects cannot have: constructors of a
// class declaration in the ordinary pass, then the object members of its
// implementation in the implementation pass, in member-table order.
TEST(RelationPrograms, MembersOfClassesWithoutObjects) {
  expectBatch(
      {
          {"classMembers.zar",
           "class c\nend class c\n\nimplement c\nfacts\n    f : integer := 0.\npredicates\n    p : ().\n"
           "clauses\n    p().\nend implement c\n\nclass d\nconstructors\n    new : ().\nend class d\n",
           "classMembers.zar(15,5) : error c249: The class 'd' does not generate objects; therefore it cannot have a "
           "constructor, i.e. 'd::new/0'\n"
           "classMembers.zar(8,5) : error c295: The class does not produce objects, therefore it cannot contain "
           "object facts and predicates: 'c::p/0'\n"
           "classMembers.zar(6,5) : error c295: The class does not produce objects, therefore it cannot contain "
           "object facts and predicates: 'c::f/0'\n"},
          // Object members of a class that constructs objects, class members
          // of one that does not, an interface's predicates: all silent.
          {"validMembers.zar",
           "interface i\npredicates\n    p : ().\nend interface i\n\nclass c : i\nend class c\n\nimplement c\n"
           "facts\n    f : integer := 0.\npredicates\n    q : ().\nclauses\n    p() :- q().\n    q().\n"
           "end implement c\n\nclass d\npredicates\n    r : ().\nend class d\n\nimplement d\nclass facts\n"
           "    g : integer := 0.\nclass predicates\n    s : ().\nclauses\n    r() :- s().\n    s().\n"
           "end implement d\n",
           ""},
      },
      1);
}

// The export and externally directives: a class in both lists (c321 at
// the externally entry), an exported class that constructs objects
// (c320), a class from a component that the unit implements (c322 with
// the declaration and the implementation), and a component term that is
// no string: a numbered message, never an internal error.
TEST(RelationPrograms, ExportAndExternally) {
  expectBatch(
      {
          {"directives.zar",
           "#export c, d\n#externally c, e #from \"lib\", f #from k\n\ninterface i\nend interface i\n\n"
           "class c\nend class c\n\nclass d : i\nend class d\n\nimplement d\nend implement d\n\n"
           "class e\npredicates\n    p : ().\nend class e\n\nimplement e\nclauses\n    p().\nend implement e\n\n"
           "class f\npredicates\n    q : ().\nend class f\n",
           "directives.zar(2,39) : error c229: Undeclared identifier 'k'\n"
           "directives.zar(2,13) : error c321: The class 'c' is declared both as exported and external\n"
           "        directives.zar(1,9) : See also\n"
           "directives.zar(1,12) : error c320: The class 'd' that constructs objects cannot be declared as exported "
           "or external\n"
           "        directives.zar(10,7) : See also\n"
           "directives.zar(2,16) : error c322: The class 'e' which is declared as external from component cannot "
           "have implementation\n"
           "        directives.zar(16,7) : See also\n"
           "        directives.zar(21,11) : See also\n"
           "directives.zar(2,39) : error c200: String literal or constant is expected\n"
           "directives.zar(2,39) : error c229: Undeclared identifier 'k'\n"},
      },
      1);
}

// A class taken from a component gets an implementation with one external
// resolution per predicate, its function and its ellipsis kept, none for
// its property; the unit after both passes as the compiler log prints it
// (golden/externally.diaglog.txt), with the serial numbers of the
// information objects left out: they depend on everything made before.
TEST(RelationPrograms, AClassFromAComponentIsResolvedExternally) {
  platform::testing::ScratchFolder scratch;
  const std::filesystem::path golden = platform::testing::sourcePath("compiler/Semantics/tests/programs/golden");
  std::filesystem::copy_file(golden / "externally.zar", scratch.path() / "externally.zar");
  EXPECT_EQ(runCompiler(scratch, "/L:STAT- /DIAG:LOG externally.zar").out,
            "Compiling file 'externally.zar'\nCompilation terminated with code 0\n");
  const std::string log = readWholeFile(scratch.path() / "externally.diaglog");
  EXPECT_EQ(std::regex_replace(phaseSections(log, "P04"), std::regex("<[0-9]+>"), "<n>"),
            readWholeFile(golden / "externally.diaglog.txt"));
}

}  // namespace
}  // namespace zrk::compiler::testing
