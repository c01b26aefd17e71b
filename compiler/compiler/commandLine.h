// The program's arguments joined back into the one command-line text that
// the option parser reads, as Windows would have passed it:
// - an argument that starts with '/' and looks like a path (another '/'
//   before any ':') is put in double quotes, so that "/home/user/a.zar" is a
//   source file and "/Debug:Full" or "/I:/usr/include" an option;
// - an argument holding a blank or a tab keeps its blanks inside double
//   quotes placed where the parser removes them again: around the value of
//   an option ("/I:my dir" becomes /I:"my dir"), around the name of an
//   option file ("@my opts" becomes @"my opts"), around a whole source file
//   name;
// - an empty argument becomes "".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zrk::compiler {

std::u16string joinCommandLine(const std::vector<std::u16string>& arguments);

}  // namespace zrk::compiler
