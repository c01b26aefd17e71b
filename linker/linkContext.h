// All the state of one link run. A run owns one context; nothing survives
// into another run.
#pragma once

#include <unordered_map>

#include "linker/blockPool.h"
#include "linker/exportsImports.h"
#include "linker/lineNumbers.h"
#include "linker/linkModel.h"
#include "linker/linkSettings.h"
#include "linker/reporter.h"

namespace zrk::link {

// The names every step may look up, interned once at the start (step 8).
struct WellKnownNames {
  const Name* empty;
  const Name* flat;
  const Name* dgroup;
  const Name* code;
  const Name* data;
  const Name* bss;
  const Name* tlsUsed;
  const Name* tlsIndex;
};

// The first definition of a COMDAT key: later sections of that key are
// skipped and resolve to it.
struct ComdatDefinition {
  Segment* segment = nullptr;
  Contribution* contribution = nullptr;
  uint32_t uses = 0;
};

struct LinkContext {
  explicit LinkContext(Reporter& reporter) : reporter(reporter), model(pools) {}

  Reporter& reporter;
  LinkSettings settings;
  BlockPools pools;
  LinkModel model;
  WellKnownNames known{};
  ImportsExports importsExports;
  std::unordered_map<const Name*, ComdatDefinition> comdats;
  // The line numbers of the modules read (with -d), in reading order; only
  // modules with at least one line block.
  std::vector<ModuleLines> lineModules;
  bool searchingLibraries = false;
};

// Interns the well-known names of the link model ("FLAT", "DGROUP", ...),
// with the floating-point emulator names on NE targets.
void internWellKnownNames(LinkContext& link);

}  // namespace zrk::link
