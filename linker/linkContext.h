// All the state of one link run. A run owns one context; nothing survives
// into another run.
#pragma once

#include <optional>
#include <unordered_map>

#include "linker/blockPool.h"
#include "linker/exportsImports.h"
#include "linker/lineNumbers.h"
#include "linker/linkModel.h"
#include "linker/linkSettings.h"
#include "linker/reporter.h"
#include "linker/resourceTree.h"

namespace zrk::link {

// The module name of the contributions the linker makes itself.
inline constexpr std::string_view linkerModuleName = "ZrkLink ";

// The names every step may look up, interned once at the start (step 8).
struct WellKnownNames {
  const Name* empty;
  const Name* flat;
  const Name* dgroup;
  const Name* code;
  const Name* data;
  const Name* bss;
  const Name* tlsUsed;  // "_tls_used" on x64, "__tls_used" on x86
  const Name* tlsIndex;
  const Name* constructorList;  // "__CTOR_LIST__" ("___CTOR_LIST__" on x86)
  const Name* destructorList;   // "__DTOR_LIST__" ("___DTOR_LIST__" on x86)
};

// The null entry that ends a constructor or destructor list, waiting for
// the layout to place it behind the last part of its section.
struct ListEnd {
  std::string_view section;  // ".ctors" or ".dtors"
  Contribution* entry;
};

// The first definition of a COMDAT key: later sections of that key are
// skipped and resolve to it.
struct ComdatDefinition {
  Segment* segment = nullptr;
  Contribution* contribution = nullptr;
  uint32_t uses = 0;
};

// The program's start address that an OMF module's MODEND gives: its frame,
// target and displacement as a fixup, and the module that gave it.
struct StartAddress {
  Fixup fixup;
  const Name* module = nullptr;
};

struct LinkContext {
  explicit LinkContext(Reporter& reporter) : reporter(reporter), model(pools) {}

  Reporter& reporter;
  LinkSettings settings;
  BlockPools pools;
  LinkModel model;
  WellKnownNames known{};
  ImportsExports importsExports;
  ResourceTree resources;  // of the .res files, read after the symbols are resolved
  std::unordered_map<const Name*, ComdatDefinition> comdats;
  // The line numbers of the modules read (with -d), in reading order; only
  // modules with at least one line block.
  std::vector<ModuleLines> lineModules;
  std::vector<ListEnd> listEnds;
  bool searchingLibraries = false;
  std::optional<StartAddress> startAddress;
};

// Interns the well-known names of the link model ("FLAT", "DGROUP", ...),
// with the floating-point emulator names on NE targets.
void internWellKnownNames(LinkContext& link);

}  // namespace zrk::link
