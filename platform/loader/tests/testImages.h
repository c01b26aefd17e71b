// Images for the loader's tests, linked in-process by our linker from
// objects built byte by byte (the linker's test builder) or assembled.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zrk::loader::testing {

struct LinkInput {
  std::string name;
  std::string bytes;
};

// Links inputs with the linker's arguments in a scratch folder; the image's
// bytes (output "out.exe" unless an argument names another with -Out:), or
// an empty string with the linker's messages in messages.
std::string linkImage(const std::vector<LinkInput>& inputs, const std::vector<std::string>& arguments,
                      std::string* messages = nullptr);

// An import library of short import members, one per link name, imported
// from dll by that name (name type 1) or, with name type 3, by the name
// without its C underscore and argument bytes ("_ExitProcess@4").
std::string importLibrary(const std::string& dll, const std::vector<std::string>& linkNames, int nameType = 1);

// An i386 object of the plain program: "_start" loads the word at "_value"
// (42) through its absolute address (one base relocation) and returns it;
// when import is given, a data word holds the address of its slot
// ("__imp_" + import) so the image imports it.
std::string plainProgramObject(const std::string& import = "");

// A DLL's object: "answer" returns 7 and is exported by a directive.
std::string answerDllObject();

// The bytes of file as a span.
inline std::span<const uint8_t> bytesOf(const std::string& file) {
  return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

}  // namespace zrk::loader::testing
