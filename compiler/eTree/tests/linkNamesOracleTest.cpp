// The mangled link names whose pieces are not back-referenced, read back
// by llvm-undname (a peer we did not write) as the declarations they code.
#include <string>
#include <vector>

#include "compiler/eTree/tests/linkNamesFixture.h"
#include "platform/tests/peerTools.h"

namespace zrk::compiler::testing {
namespace {

class linkNamesOracleTest : public linkNamesTest {
 protected:
  // The declarations llvm-undname reads the names as, in order; empty
  // when the tool is missing.
  std::vector<std::string> undecorated(const std::vector<std::u16string>& names) {
    auto tool = zrk::testing::findProgram("llvm-undname", "/usr/lib/llvm-14/bin/llvm-undname");
    if (!tool) return {};
    std::string command = *tool;
    for (const auto& name : names) command += " '" + text(name) + "'";
    // Per name: the name, its declaration, an empty line.
    std::string out = zrk::testing::runCommand(command).out;
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(out.substr(start, end - start));
    std::vector<std::string> declarations;
    for (size_t i = 1; i < lines.size(); i += 3) declarations.push_back(lines[i]);
    return declarations;
  }
};
ZRK_BOTH_TARGETS(linkNamesOracleTest);

// Names without back-references read back as the declarations they code.
TEST_P(linkNamesOracleTest, TheMangledNamesDemangle) {
  struct row {
    std::u16string name;
    const char* declaration;
  };
  eScope shape = scopeNamed(u"shape");
  shape.isInterface = true;
  declareListDomain();
  std::vector<row> rows{
      {mangled(u"run", app, {}), "public: static void __cdecl app::run(void)"},
      {mangled(u"f", app, {{integer(), integer()}, eTree::noTypeExpression(), flows({in(), out()})}),
       "public: static void __cdecl app::f(int, int *)"},
      {mangled(u"g", app, {{str(), str8()}, unsignedType()}),
       "public: static unsigned int __cdecl app::g(wchar_t const *, char *)"},
      {mangled(u"h", shape, {{basic(&B::real32Declaration)}, basic(&B::realDeclaration)}),
       "public: double __cdecl shape::h(float)"},
      {mangled(u"s", app, {{integer()}, eTree::noTypeExpression(), nullptr, CC::cc_stdcall}),
       "public: static void __stdcall app::s(int)"},
      {mangled(u"l", app, {{listOf(integer())}}),
       "public: static void __cdecl app::l(struct __packedList_struct<struct integer> *)"},
  };
  std::vector<std::u16string> names;
  for (const row& r : rows) names.push_back(r.name);
  std::vector<std::string> declarations = undecorated(names);
  if (declarations.empty()) ZRK_MISSING_PEER("llvm-undname not found: install clang (scripts/setup)");
  ASSERT_EQ(declarations.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(declarations[i], rows[i].declaration) << text(rows[i].name);
}

}  // namespace
}  // namespace zrk::compiler::testing
