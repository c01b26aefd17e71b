// The version texts of the running program: what the compiler's version
// line and its option object show. The development environment shows the
// same texts.
#pragma once
#include <string>

namespace zrk::compiler::version {

std::u16string displayZrkVersion();
std::u16string buildZrkVersion();
std::u16string copyRight();
// "date time" of the build, date first.
std::u16string buildDateAndTimeStamp();

}  // namespace zrk::compiler::version
