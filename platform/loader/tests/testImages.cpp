#include "platform/loader/tests/testImages.h"

#include "linker/tests/coffBuilder.h"
#include "linker/tests/linkRunHarness.h"

namespace zrk::loader::testing {

using namespace zrk::link::testing;
namespace coffMachine = zrk::link::coffMachine;
namespace coff = zrk::link::coff;

std::string linkImage(const std::vector<LinkInput>& inputs, const std::vector<std::string>& arguments,
                      std::string* messages) {
  ScratchDirectory folder;
  for (const LinkInput& input : inputs) folder.write(input.name, input.bytes);
  std::string output = "out.exe";
  for (const std::string& argument : arguments)
    if (argument.rfind("-Out:", 0) == 0) output = argument.substr(5);
  LinkOutcome outcome = runLinkWith(arguments);
  if (messages) *messages = outcome.out + outcome.err;
  if (outcome.result != 0) return {};
  return folder.read(output);
}

std::string importLibrary(const std::string& dll, const std::vector<std::string>& linkNames, int nameType) {
  std::vector<ArchiveMember> members;
  for (const std::string& name : linkNames)
    members.push_back({dll, shortImportMember(coffMachine::i386, name, dll, nameType), {name, "__imp_" + name}});
  return buildArchive(members);
}

std::string plainProgramObject(const std::string& import) {
  CoffBuilder object;
  // mov eax, [_value]; ret
  object.section(".text", textSection, std::string("\xA1\0\0\0\0\xC3", 6), {{1, 1, coff::i386Relocation::dir32}});
  object.symbol("_start", 0, 1);
  object.symbol("_value", 0, 2);
  std::vector<CoffBuilder::Relocation> slots;
  std::string data = le32(42);
  if (!import.empty()) {
    const uint32_t slot = object.symbol("__imp_" + import, 0, 0);
    slots.push_back({4, slot, coff::i386Relocation::dir32});
    data += le32(0);
  }
  object.section(".data", dataSection, data, slots);
  return object.build();
}

std::string answerDllObject() {
  CoffBuilder object;
  // mov eax, 7; ret
  object.section(".text", textSection, std::string("\xB8\x07\0\0\0\xC3", 6));
  object.section(".drectve", 0x100A00, " -export:answer");
  object.symbol("answer", 0, 1);
  return object.build();
}

}  // namespace zrk::loader::testing
