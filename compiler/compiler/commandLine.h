// The program's arguments joined back into the one command-line text that
// the option parser reads, as Windows would have passed it: an argument
// holding a blank (or an empty one) is put in double quotes, and so is an
// argument that starts with '/' and looks like a path (another '/' before
// any ':'), so that "/home/user/a.zar" is a source file and "/Debug:Full"
// an option.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zrk::compiler {

std::u16string joinCommandLine(const std::vector<std::u16string>& arguments);

}  // namespace zrk::compiler
