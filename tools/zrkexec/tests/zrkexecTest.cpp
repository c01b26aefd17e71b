// Images linked by our linker run under zrkexec's loader in the x86 build:
// plain programs, programs and DLLs with the start-up stubs, traps, the
// fatal report with the image's own line table, dynamic loading, and the
// images the loader refuses.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "linker/coffFormat.h"
#include "linker/tests/coffBuilder.h"
#include "platform/imageBase.h"
#include "platform/loader/peImage.h"
#include "platform/loader/tests/testImages.h"
#include "platform/process.h"
#include "platform/tests/scratchFolder.h"
#include "platform/tests/treePaths.h"
#include "runtime/kernel/moduleStartUp.h"
#include "runtime/kernel/rootRanges.h"
#include "runtime/kernel/sourcePositions.h"
#include "tools/zrkexec/imageRun.h"
#include "tools/zrkexec/runtimeModules.h"
#include "tools/zrkexec/tests/imageRunner.h"

namespace zrk::exec {
namespace {

using namespace zrk::loader::testing;
using namespace zrk::exec::testing;
using zrk::link::testing::CoffBuilder;
namespace coff = zrk::link::coff;

const std::vector<std::string> kernelExports = {
    "?KernelUnitInitialization@Kernel@ZRK@@YGHPAUHINSTANCE__@@@Z",
    "?KernelUnitInitialization2@Kernel@ZRK@@YGHPAUHINSTANCE__@@_N@Z",
    "?KernelUnitTermination@Kernel@ZRK@@YAXPAUHINSTANCE__@@@Z",
    "?ExeInitialization@Kernel@ZRK@@YAHXZ",
    "?RunGoal@Kernel@ZRK@@YGIP6AIXZ@Z",
    "?ExeTermination@Kernel@ZRK@@YAXH@Z",
    "?SetApplicationExitCode@Kernel@ZRK@@YGXI@Z",
    "?StkTrap@Kernel@ZRK@@YAXXZ",
    "?RunTimeError@Kernel@ZRK@@YAXIZZ",
};
const std::vector<std::string> runExports = {
    "?RunUnitInitialization@RunTime@ZRK@@YGHPAUHINSTANCE__@@@Z",
    "?InitializationDictionaries@RunTime@ZRK@@YGHPBUdicofdic@12@@Z",
    "?RunUnitTermination@RunTime@ZRK@@YGXPAUHINSTANCE__@@@Z",
    "?LoadProcAddress@RunTime@ZRK@@YGP6GHXZQBGQBDPAP6GHXZ@Z",
    "?scopeDescriptorVTBL_ptr@RunTime@ZRK@@3PAXA",
};

std::string fileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Run in a child ahead of an image: maps memory at the linker's default
// base, so the image must be placed elsewhere.
void takePreferredBase() {
  void* taken = ::mmap(reinterpret_cast<void*>(0x400000), 0x10000, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
  if (taken == MAP_FAILED) ::_exit(124);
}

class Zrkexec : public ::testing::Test {
 protected:
  // Links inputs (with the run time's import libraries) into name in the
  // scratch folder.
  void link(const std::string& name, std::vector<LinkInput> inputs, std::vector<std::string> arguments) {
    inputs.push_back({"zrkKernel.lib", importLibrary("zrkKernel.dll", kernelExports)});
    inputs.push_back({"zrkRun.lib", importLibrary("zrkRun.dll", runExports)});
    inputs.push_back({"kernel32.lib", importLibrary("kernel32.dll", {"_ExitProcess@4"}, 3)});
    arguments.push_back("-Out:" + name);
    for (const LinkInput& input : inputs) arguments.push_back(input.name);
    std::string messages;
    const std::string image = linkImage(inputs, arguments, &messages);
    ASSERT_FALSE(image.empty()) << messages;
    std::ofstream(folder.file(name), std::ios::binary) << image;
  }

  // An object made from tests/images at build time; empty without MinGW.
  std::string assembled(const std::string& name) {
    const std::string path = zrk::platform::testing::buildPath(std::string(ZRK_EXEC_IMAGES) + "/" + name + ".obj");
    if (!std::filesystem::exists(path)) return {};
    return fileBytes(path);
  }

  // A program of the start-up stubs around an assembled goal.
  bool linkStubsProgram(const std::string& name, const std::string& object) {
#ifdef ZRK_START_UP_STUBS
    const std::string goal = assembled(object);
    if (goal.empty()) return false;
    link(name, {{"goal.obj", goal}, {"stubs.lib", stubs()}}, {"-subsystem:console", "-Entry:_ZRKStartUp@0"});
    return !HasFatalFailure();
#else
    return false;
#endif
  }

  static std::string stubs() {
#ifdef ZRK_START_UP_STUBS
    return fileBytes(zrk::platform::testing::buildPath(ZRK_START_UP_STUBS));
#else
    return {};
#endif
  }

  RunOutcome run(const std::string& image, const std::function<void()>& before = {}) {
    return runInChild(folder.path().string(), image, before);
  }

  zrk::platform::testing::ScratchFolder folder;
};

// The goal of a program whose source "goal.pro" raises error 17 on its
// line 12 (a heap error would get no position: the report does not look
// for one after them), as the system's compiler writes a function with line records:
// the function symbol with its definition record, ".bf" (base line 10),
// ".lf", ".ef", the line entries (the first names the function).
std::string raisingGoalObject() {
  using Aux = std::array<uint8_t, 18>;
  auto aux = [](std::initializer_list<std::pair<size_t, uint32_t>> fields) {
    Aux record{};
    for (auto [at, value] : fields)
      for (int i = 0; i < 4; ++i) record[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return record;
  };
  auto entry = [](uint32_t offset, uint16_t line) {
    return zrk::link::testing::le32(offset) + std::string{static_cast<char>(line), static_cast<char>(line >> 8)};
  };
  CoffBuilder object;
  // push 17; call [RunTimeError]; add esp, 4; xor eax, eax; ret
  const std::string code("\x6A\x11\xFF\x15\0\0\0\0\x83\xC4\x04\x31\xC0\xC3", 14);
  object.section(".text", zrk::link::testing::textSection, code);
  Aux name{};
  std::copy_n("goal.pro", 8, name.begin());
  object.symbol(".file", 0, -2, coff::classFile, {name});
  const uint32_t goal = object.symbol("_ZARNIK_Goal", 0, 1, 2);
  object.symbols.back().aux = {aux({{0, goal + 2}, {4, 14}})};
  object.symbols.back().type = 0x20;
  object.symbols.back().lineSection = 1;
  object.symbol(".bf", 0, 1, coff::classFunction, {aux({{4, 10}})});
  object.symbol(".lf", 3, 1, coff::classFunction);
  object.symbol(".ef", 14, 1, coff::classFunction, {Aux{}});
  const uint32_t raise = object.symbol("__imp_?RunTimeError@Kernel@ZRK@@YAXIZZ", 0, 0);
  object.sections[0].relocations = {{4, raise, coff::i386Relocation::dir32}};
  object.sections[0].lineNumbers = entry(goal, 0) + entry(2, 2) + entry(8, 3);
  // The dictionary: the end mark, then a word that brings the stubs in.
  const uint32_t startUp = object.symbol("_ZRKStartUp@0", 0, 0);
  object.section(".data", zrk::link::testing::dataSection, zrk::link::testing::le32(0xFFFFFFFE) + std::string(8, '\0'),
                 {{8, startUp, coff::i386Relocation::dir32}});
  object.symbol("_ZRKStartOfDictionary", 0, 2);
  return object.build();
}

TEST_F(Zrkexec, APlainProgramReturnsItsExitCode) {
  link("plain.exe", {{"main.obj", plainProgramObject()}}, {"-Entry:_start"});
  const RunOutcome outcome = run("plain.exe");
  EXPECT_EQ(outcome.exitCode, 42) << outcome.errors;
}

// The compiler's own output (MinGW's gcc without a run time): its data
// refer to each other by absolute address; moved away from its base, the
// program still finds its texts (6 + 2 + 6 characters).
TEST_F(Zrkexec, ACompiledCProgramRuns) {
  const std::string object = assembled("wordLengths");
  if (object.empty()) GTEST_SKIP() << "no MinGW i686 compiler";
  link("words.exe", {{"words.obj", object}}, {"-Entry:_start"});
  EXPECT_EQ(run("words.exe").exitCode, 14);
  const RunOutcome moved = run("words.exe", takePreferredBase);
  EXPECT_EQ(moved.exitCode, 14) << moved.errors;
}

TEST_F(Zrkexec, APlainProgramRunsAwayFromItsPreferredBase) {
  link("plain.exe", {{"main.obj", plainProgramObject()}}, {"-Entry:_start"});
  const RunOutcome outcome = run("plain.exe", takePreferredBase);
  EXPECT_EQ(outcome.exitCode, 42) << outcome.errors;
}

// A program that calls a routine of a DLL built by our linker, imported by
// name or by ordinal: the DLL is mapped with the program (found beside
// it), and the program answers the routine's 7.
TEST_F(Zrkexec, ADllsRoutinesBindByNameAndByOrdinal) {
  link("answer.dll", {{"answer.obj", answerDllObject()}}, {"-dll"});
  for (int nameType : {1, 0}) {
    CoffBuilder caller;
    // call [__imp_answer]; ret
    caller.section(".text", zrk::link::testing::textSection, std::string("\xFF\x15\0\0\0\0\xC3", 7));
    caller.symbol("_start", 0, 1);
    caller.sections[0].relocations = {{2, caller.symbol("__imp_answer", 0, 0), coff::i386Relocation::dir32}};
    zrk::link::testing::ArchiveMember member{
        "answer.dll", zrk::link::testing::shortImportMember(zrk::link::coffMachine::i386, "answer", "answer.dll", nameType, 1),
        {"answer", "__imp_answer"}};
    std::filesystem::create_directories(folder.path() / "bin");
    link("caller.exe", {{"caller.obj", caller.build()}, {"answer.lib", zrk::link::testing::buildArchive({member})}},
         {"-Entry:_start"});
    const std::string image = fileBytes(folder.file("caller.exe"));
    zrk::loader::LoadFailure why;
    std::optional<zrk::loader::PeImage> read = zrk::loader::readPeImage(bytesOf(image), why);
    ASSERT_TRUE(read && read->imports.size() == 1 && read->imports[0].entries.size() == 1);
    EXPECT_EQ(read->imports[0].entries[0].byOrdinal, nameType == 0);
    std::filesystem::rename(folder.file("caller.exe"), folder.file("bin/caller.exe"));
    std::filesystem::rename(folder.file("answer.dll"), folder.file("bin/answer.dll"));
    const RunOutcome outcome = run("bin/caller.exe");
    EXPECT_EQ(outcome.exitCode, 7) << "name type " << nameType << ": " << outcome.errors;
    std::filesystem::rename(folder.file("bin/answer.dll"), folder.file("answer.dll"));
  }
}

// A loaded program is the module of the null handle: the kernel unit's
// start-up finds its ".gcroot" section there and records it as a root.
TEST_F(Zrkexec, TheProgramImageIsTheModuleOfTheNullHandle) {
  CoffBuilder program;
  program.section(".text", zrk::link::testing::textSection, "\xC3");
  program.symbol("_start", 0, 1);
  program.section(".gcroot", zrk::link::testing::dataSection, std::string(8, '\0'));
  link("roots.exe", {{"roots.obj", program.build()}}, {"-Entry:_start"});
  const RunOutcome outcome = runInChild(folder.path().string(), [] {
    RuntimeModules runtime;
    zrk::loader::PeLoader loader(runtime, {});
    zrk::loader::LoadFailure why;
    zrk::loader::LoadedModule* image = loader.loadProgram(u"roots.exe", why);
    if (!image) return 10;
    if (zrk::platform::programImageBase() != image->base) return 11;
    const unsigned before = ZRK::Kernel::rootRangeCount();
    if (ZRK::Kernel::KernelUnitInitialization(nullptr) != 0) return 12;
    return ZRK::Kernel::rootRangeCount() == before + 1 ? 0 : 13;
  });
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
}

// The sections keep their protections: code is not writable, data not
// executable; either fault ends a program without a trap as an unhandled
// access violation.
TEST_F(Zrkexec, SectionsKeepTheirProtections) {
  struct Case {
    const char* what;
    std::string code;  // its relocation at offset 2 to the data word
  };
  const Case cases[] = {
      {"a write into the code", std::string("\xC7\x05\0\0\0\0\0\0\0\0\xC3", 11)},  // mov dword ptr [code], 0
      {"a jump into the data", std::string("\xFF\x25\0\0\0\0", 6)},                   // jmp [pointer to data]
  };
  for (const Case& c : cases) {
    CoffBuilder program;
    program.section(".text", zrk::link::testing::textSection, c.code);
    program.symbol("_start", 0, 1);
    // The data word: the code's address for the write, its own for the jump.
    const bool write = c.code[0] == '\xC7';
    program.section(".data", zrk::link::testing::dataSection, std::string("\xC3\xC3\xC3\xC3", 4),
                    {{0, write ? 0u : 1u, coff::i386Relocation::dir32}});
    program.symbol("_word", 0, 2);
    program.sections[0].relocations = {{2, write ? 0u : 1u, coff::i386Relocation::dir32}};
    link("fault.exe", {{"fault.obj", program.build()}}, {"-Entry:_start"});
    const RunOutcome outcome = run("fault.exe");
    EXPECT_EQ(outcome.exitCode, 5) << c.what << ": " << outcome.errors;
    EXPECT_NE(outcome.errors.find("Unhandled exception C0000005"), std::string::npos) << c.what << ": " << outcome.errors;
  }
}

TEST_F(Zrkexec, MissingModulesAndRoutinesAreNamed) {
  link("lost.exe", {{"main.obj", plainProgramObject("lost")}, {"lost.lib", importLibrary("lost.dll", {"lost"})}},
       {"-Entry:_start"});
  RunOutcome outcome = run("lost.exe");
  EXPECT_EQ(outcome.exitCode, loadFailedExitCode);
  EXPECT_EQ(outcome.errors, "lost.exe: error L008: Imported module not found: 'lost.dll'\n");

  const std::string routine = "?NoSuchRoutine@Kernel@ZRK@@YAXXZ";
  link("none.exe", {{"main.obj", plainProgramObject(routine)}, {"none.lib", importLibrary("zrkKernel.dll", {routine})}},
       {"-Entry:_start"});
  outcome = run("none.exe");
  EXPECT_EQ(outcome.exitCode, loadFailedExitCode);
  EXPECT_EQ(outcome.errors, "none.exe: error L009: Imported routine not found: '" + routine + "' of 'zrkKernel.dll'\n");
}

TEST_F(Zrkexec, WideDamagedAndMissingImagesAreRefusedUnrun) {
  CoffBuilder wide;
  wide.machine = zrk::link::coffMachine::amd64;
  wide.section(".text", zrk::link::testing::textSection, "\xC3");
  wide.symbol("start", 0, 1);
  link("wide.exe", {{"wide.obj", wide.build()}}, {"-machine:x64", "-Entry:start"});
  RunOutcome outcome = run("wide.exe");
  EXPECT_EQ(outcome.exitCode, loadFailedExitCode);
  EXPECT_EQ(outcome.errors, "wide.exe: error L003: A 64-bit (PE32+) image cannot run in this 32-bit process\n");

  link("plain.exe", {{"main.obj", plainProgramObject()}}, {"-Entry:_start"});
  const std::string whole = fileBytes(folder.file("plain.exe"));
  std::ofstream(folder.file("cut.exe"), std::ios::binary) << whole.substr(0, 0x300);
  outcome = run("cut.exe");
  EXPECT_EQ(outcome.exitCode, loadFailedExitCode);
  EXPECT_EQ(outcome.errors.rfind("cut.exe: error L004: Damaged image: ", 0), 0u) << outcome.errors;

  outcome = run("absent.exe");
  EXPECT_EQ(outcome.exitCode, loadFailedExitCode);
  EXPECT_EQ(outcome.errors, "absent.exe: error L001: The file cannot be read: absent.exe\n");
}

TEST_F(Zrkexec, AGoalSetsTheProgramsExitCode) {
  if (!linkStubsProgram("exitCode.exe", "exitCode")) GTEST_SKIP() << "no MinGW assembler or start-up stubs";
  const RunOutcome outcome = run("exitCode.exe");
  EXPECT_EQ(outcome.exitCode, 3) << outcome.errors;
}

// zrkexec as a program: the image named on its command line runs, and
// the program ends with the image's exit code; without an image it shows
// its usage.
TEST_F(Zrkexec, TheProgramEndsWithTheImagesExitCode) {
  if (!linkStubsProgram("exitCode.exe", "exitCode")) GTEST_SKIP() << "no MinGW assembler or start-up stubs";
  const std::string program = std::string(ZRK_EMULATOR) + " " + zrk::platform::testing::buildPath(ZRK_EXEC_PROGRAM);
  const std::string in = "cd '" + folder.path().string() + "' && ";
  int status = std::system((in + program + " exitCode.exe 2> errors.txt").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << fileBytes(folder.file("errors.txt"));
  status = std::system((in + program + " 2> errors.txt").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), loadFailedExitCode);
  EXPECT_EQ(fileBytes(folder.file("errors.txt")), "usage: zrkexec image.exe [arguments]\n");
}

TEST_F(Zrkexec, ADivisionByZeroIsCaughtByTheImagesTrapRecord) {
  if (!linkStubsProgram("divide.exe", "divideByZero")) GTEST_SKIP() << "no MinGW assembler or start-up stubs";
  const RunOutcome outcome = run("divide.exe");
  EXPECT_EQ(outcome.exitCode, 101) << outcome.errors;
}

TEST_F(Zrkexec, AnEscapedErrorIsReportedAtItsSourceLine) {
  if (stubs().empty()) GTEST_SKIP() << "no start-up stubs";
  link("raise.exe", {{"goal.obj", raisingGoalObject()}, {"stubs.lib", stubs()}},
       {"-d", "-subsystem:console", "-Entry:_ZRKStartUp@0"});
  const RunOutcome outcome = run("raise.exe");
  EXPECT_EQ(outcome.exitCode, 17);
  EXPECT_NE(outcome.errors.find("Exception in module: raise.exe\r\ngoal.pro(12) : error r017: Stack is corrupted"),
            std::string::npos)
      << outcome.errors;
}

TEST_F(Zrkexec, ADllLoadedOnDemandRunsItsStartUpAndAnswers) {
  const std::string dll = assembled("answerDll");
  if (dll.empty() || stubs().empty()) GTEST_SKIP() << "no MinGW assembler or start-up stubs";
  link("answer.dll", {{"answer.obj", dll}, {"stubs.lib", stubs()}}, {"-dll", "-Entry:_ZRKDllMain@12"});
  ASSERT_TRUE(linkStubsProgram("dynamic.exe", "dynamicCall"));
  // Looked for beside the program first.
  std::filesystem::create_directories(folder.path() / "bin");
  for (const char* file : {"dynamic.exe", "answer.dll"})
    std::filesystem::rename(folder.file(file), folder.file(std::string("bin/") + file));
  RunOutcome outcome = run("bin/dynamic.exe");
  EXPECT_EQ(outcome.exitCode, 42) << outcome.errors;
  std::filesystem::rename(folder.file("bin/answer.dll"), folder.file("answer.dll"));
  // The DLL's start-up ran under the last-resort handler, which reset the
  // exit code the goal had set before the load.
  ASSERT_TRUE(linkStubsProgram("reset.exe", "dynamicCallReset"));
  outcome = run("reset.exe");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
}

TEST_F(Zrkexec, AMissingDllOrRoutineLoadedOnDemandIsARunTimeError) {
  if (!linkStubsProgram("dynamic.exe", "dynamicCall")) GTEST_SKIP() << "no MinGW assembler or start-up stubs";
  RunOutcome outcome = run("dynamic.exe");
  EXPECT_EQ(outcome.exitCode, 15) << outcome.errors;
  EXPECT_NE(outcome.errors.find("error r015: Error on loading module 'answer.dll'"), std::string::npos)
      << outcome.errors;
  // A damaged DLL: the loader's message is the error's explanation.
  std::ofstream(folder.file("answer.dll"), std::ios::binary) << "MZ" << std::string(100, '\0');
  outcome = run("dynamic.exe");
  EXPECT_EQ(outcome.exitCode, 15) << outcome.errors;
  EXPECT_NE(outcome.errors.find("GetLastError=2, answer.dll: error L002: Not a PE image: no \"PE\" signature"),
            std::string::npos)
      << outcome.errors;  // A DLL without the routine: error 16.
  CoffBuilder other;
  other.section(".text", zrk::link::testing::textSection, "\xC3");
  other.section(".drectve", 0x100A00, " -export:question");
  other.symbol("question", 0, 1);
  link("answer.dll", {{"question.obj", other.build()}}, {"-dll"});
  outcome = run("dynamic.exe");
  EXPECT_EQ(outcome.exitCode, 16) << outcome.errors;
  EXPECT_NE(outcome.errors.find("error r016: Error on loading predicate 'answer' from module 'answer.dll', "
                                "GetLastError=2, The library exports no routine 'answer'"),
            std::string::npos)
      << outcome.errors;
}

// Two DLLs with an interface "shape", loaded on demand through the
// platform's dynamic loading: the second one's descriptor points to the
// first one's as canonical until the first is freed, which re-points it.
TEST_F(Zrkexec, FreeingADllRepointsTheCanonicalInterfaces) {
  const std::string dll = assembled("shapeDll");
  if (dll.empty() || stubs().empty()) GTEST_SKIP() << "no MinGW assembler or start-up stubs";
  link("first.dll", {{"shape.obj", dll}, {"stubs.lib", stubs()}}, {"-dll", "-Entry:_ZRKDllMain@12"});
  link("second.dll", {{"shape.obj", dll}, {"stubs.lib", stubs()}}, {"-dll", "-Entry:_ZRKDllMain@12"});
  const RunOutcome outcome = runInChild(folder.path().string(), [] {
    RuntimeModules runtime;
    zrk::loader::PeLoader loader(runtime, [](const void*) { ZRK::Kernel::forgetSourcePositions(); });
    zrk::platform::installForeignLibraries(&loader);
    auto first = zrk::platform::DynamicLibrary::load(u"first.dll");
    auto second = zrk::platform::DynamicLibrary::load(u"second.dll");
    if (!first || !second) return 10;
    auto canonical = [](void* descriptor) { return static_cast<void**>(descriptor)[2]; };
    void* firstShape = first->symbol("shape");
    void* secondShape = second->symbol("shape");
    if (!firstShape || !secondShape || firstShape == secondShape) return 11;
    if (canonical(firstShape) != firstShape || canonical(secondShape) != firstShape) return 12;
    const void* firstBase = zrk::platform::allocationBaseOf(firstShape).value_or(nullptr);
    first.reset();
    if (canonical(secondShape) != secondShape) return 13;
    if (zrk::platform::allocationBaseOf(firstBase)) return 14;  // unmapped and forgotten
    return 0;
  });
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
}

}  // namespace
}  // namespace zrk::exec
