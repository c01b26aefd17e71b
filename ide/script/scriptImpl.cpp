#include "ide/script/scriptImpl.h"

#include <chrono>
#include <thread>
#include <vector>

#include "foundation/format.h"
#include "foundation/tix/termWriter.h"
#include "ide/script/textOutputFile.h"

namespace zrk::ide::script {

namespace {

using tix::term;
using tix::termKind;

std::vector<term> argumentsOf(const term& args) { return tix::listElements(args).value_or(std::vector<term>{}); }

bool isKind(const term& t, termKind kind) { return deref(t).kind() == kind; }

// "write": every argument in the write form, as one text; an error of the
// writer is raised again after the text written so far is handed over.
bool writePredicate(scriptServices& services, const term& args) {
  std::u16string text;
  try {
    for (const term& argument : argumentsOf(args)) text += tix::writeTerm(argument, tix::writeMode::write);
  } catch (...) {
    services.messageToMainThread(std::move(text));
    throw;
  }
  services.messageToMainThread(std::move(text));
  return true;
}

}  // namespace

void scriptImpl::invalidArgument(scriptServices& services, std::u16string_view name, const tix::term& args) {
  services.messageToMainThread(format(u"Script: %s: invalid argument(s): %s\n", std::u16string(name),
                                      tix::writeTerm(args, tix::writeMode::quoted)));
}

void scriptImpl::makeIDEpredicates(scriptHost& host) {
  scriptServices& services = host.services();
  auto invalid = [&services](const std::u16string& name, const term& args) { invalidArgument(services, name, args); };

  host.addPredicate(u"write", [&services](tix::tix&, const std::u16string&, const term& args) {
    return writePredicate(services, args);
  });
  host.addPredicate(u"nl", [&services](tix::tix&, const std::u16string&, const term&) {
    services.messageToMainThread(u"\n");
    return true;
  });
  host.addPredicate(u"ide::setprofilecountstate", [&services](tix::tix& t, const std::u16string&, const term& args) {
    std::vector<term> a = argumentsOf(args);
    if (a.size() != 1 || !isKind(a[0], termKind::int_)) return t.halt_p();
    if (deref(a[0]).integer() != 0)
      services.profileCountStart();
    else
      services.profileCountStop();
    return true;
  });
  host.addPredicate(u"ide::profilecountwrite", [&services, invalid](tix::tix& t, const std::u16string& name,
                                                                    const term& args) {
    std::vector<term> a = argumentsOf(args);
    if (a.size() != 1 || !isKind(a[0], termKind::str)) {
      invalid(name, args);
      return t.halt_p();
    }
    textOutputFile file(deref(a[0]).text());
    try {
      services.profileCountPrint(file);
    } catch (...) {
      try {
        file.close();
      } catch (...) {
      }
      throw;
    }
    file.close();
    return true;
  });
  host.addPredicate(u"ide::invoke", [&services, invalid](tix::tix& t, const std::u16string& name, const term& args) {
    std::vector<term> a = argumentsOf(args);
    if (a.size() == 1 && isKind(a[0], termKind::str) && services.tryInvokeMenu(deref(a[0]).text())) return true;
    invalid(name, args);
    return t.halt_p();
  });
  host.addPredicate(u"sleep", [invalid](tix::tix& t, const std::u16string& name, const term& args) {
    std::vector<term> a = argumentsOf(args);
    std::optional<int32_t> milliseconds = a.size() == 1 ? t._tryEvalInt(a[0]) : std::nullopt;
    if (!milliseconds || *milliseconds < 0) {
      invalid(name, args);
      return t.halt_p();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(*milliseconds));
    return true;
  });
  host.addPredicate(u"dlgnote", [&services, invalid](tix::tix& t, const std::u16string& name, const term& args) {
    std::vector<term> a = argumentsOf(args);
    bool texts = !a.empty() && a.size() <= 2 && isKind(a[0], termKind::str) && isKind(a.back(), termKind::str);
    if (!texts) {
      invalid(name, args);
      return t.halt_p();
    }
    services.showNote(a.size() == 2 ? deref(a[0]).text() : u"Script", deref(a.back()).text());
    return true;
  });
  host.addPredicate(u"setglobalvar", [this, invalid](tix::tix&, const std::u16string& name, const term& args) {
    std::vector<term> a = argumentsOf(args);
    if (a.size() == 2 && isKind(a[0], termKind::str))
      globalVars_.insert_or_assign(deref(a[0]).text(), derefTerm(a[1]));
    else
      invalid(name, args);
    return true;
  });

  host.addFunction(u"ide::add2str", [](tix::tix& t, const std::u16string&, const term& args) {
    std::vector<term> a = argumentsOf(args);
    if (std::optional<int32_t> n = a.size() == 1 ? t._tryEvalInt(a[0]) : std::nullopt)
      return tix::makeStr(format(u"0x%08X", static_cast<uint32_t>(*n)));
    return tix::makeStr(tix::writeTerm(args, tix::writeMode::quoted));
  });
  host.addFunction(u"ide::getmemorydword", [&services](tix::tix&, const std::u16string&, const term&) {
    // Memory is read only inside a debug session, and no session exists
    // without the debugger.
    services.messageToMainThread(u"Script: need debug\n");
    return tix::makeInt(0);
  });
  host.addFunction(u"getprojectname", [&services](tix::tix&, const std::u16string&, const term&) {
    return tix::makeStr(services.tryMainProjectName().value_or(u""));
  });
  host.addFunction(u"globalvar", [this, invalid](tix::tix&, const std::u16string& name, const term& args) {
    std::vector<term> a = argumentsOf(args);
    if (a.empty()) {
      invalid(name, args);
      return tix::makeInt(0);
    }
    if (a.size() == 1 && isKind(a[0], termKind::str)) {
      auto at = globalVars_.find(deref(a[0]).text());
      if (at != globalVars_.end()) return at->second;
    }
    return derefTerm(a[0]);
  });
}

}  // namespace zrk::ide::script
