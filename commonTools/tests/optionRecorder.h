// Options whose callbacks record every report, for the option tests.
#pragma once
#include <string>
#include <vector>

#include "commonTools/compilerOptions.h"

namespace zrk::compiler::testing {

struct OptionRecorder {
  std::vector<std::u16string> reports;  // "option:<text>" or "value:<value>|<keyword>|<unexpected>"

  CompilerOptions make() {
    return CompilerOptions::initCallBack(
        [] { return std::u16string(u"usage\n"); },
        [this](const std::optional<syntax::shortCursor>&, std::u16string_view text) {
          reports.push_back(u"option:" + std::u16string(text));
        },
        [this](const std::optional<syntax::shortCursor>&, std::u16string_view value, std::u16string_view keyword,
               bool unexpected) {
          reports.push_back(u"value:" + std::u16string(value) + u"|" + std::u16string(keyword) + u"|" +
                            (unexpected ? u"1" : u"0"));
        });
  }

  CompilerOptions parse(std::u16string_view commandLine) {
    CompilerOptions o = make();
    o.parse(commandLine);
    return o;
  }
};

}  // namespace zrk::compiler::testing
