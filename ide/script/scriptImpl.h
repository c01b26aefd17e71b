// The IDE predicates and functions that tix scripts may call: writing to
// the Messages window, a note box, pausing, running an IDE command by name,
// the call profiler, global variables that outlive a script, the project's
// name and the debuggee's memory.
//
// They run on the script thread while the calling thread waits; what they
// write reaches the Messages window through the GUI thread's queue.
// Not registered here: the breakpoint, Break on Exception and debuggee
// thread operations, which need the debugger's session objects.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/tix/term.h"
#include "ide/script/scriptHost.h"
#include "platform/charClass.h"

namespace zrk::ide::script {

class scriptImpl {
 public:
  // Registers the predicates and functions with the host; called each time
  // the host makes its interpreter (the names replace earlier entries).
  void makeIDEpredicates(scriptHost& host);

  // Writes "Script: %s: invalid argument(s): %\n" with the name and the
  // argument list in its text form to the IDE's messages.
  static void invalidArgument(scriptServices& services, std::u16string_view name, const tix::term& args);

 private:
  struct caseNeutralLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return platform::compareNoCase(a, b) < 0; }
  };
  // The scripts' global variables, kept for the whole IDE run; names
  // compare without case. Used by one script at a time.
  std::map<std::u16string, tix::term, caseNeutralLess> globalVars_;
};

}  // namespace zrk::ide::script
