#include "ide/shell/qel/program/initializePackages.h"

#include <source_location>
#include <string>

#include "foundation/ustring.h"

namespace zrk::ide::shell::qel {

namespace {

// The boolean signal of an event script's name.
listenerSignalTerm<bool>& signalNamed(cooperationService& signals, std::u16string_view name) {
  if (name == u"ideState") return signals.ideState();
  if (name == u"project") return signals.projectListener();
  if (name == u"Debugger") return signals.debugger();
  if (name == u"DebugSession") return signals.session();
  if (name == u"building") return signals.building();
  return signals.loadDebugInfoForModule();
}

}  // namespace

void initializePackages(cooperationService& signals, script::scriptHost& scripts, communicationTube& tube) {
  scripts.initializePackage([&signals, &scripts](std::u16string_view name, std::function<void(bool)> listener) {
    std::source_location where = std::source_location::current();
    signalNamed(signals, name)
        .add_explicit(programPoint{u"ide::script", u"initializePackage", where.file_name(), where.line(),
                                   where.column()},
                      listenerSignalTerm<bool>::listener::keyed(
                          &scripts, toUtf8Lossy(name),
                          [listener = std::move(listener)](const bool& value) { listener(value); }));
  });
  tube.initializePackage(signals);
}

}  // namespace zrk::ide::shell::qel
