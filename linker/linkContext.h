// All the state of one link run. A run owns one context; nothing survives
// into another run.
#pragma once

#include "linker/blockPool.h"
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

struct LinkContext {
  explicit LinkContext(Reporter& reporter) : reporter(reporter), model(pools) {}

  Reporter& reporter;
  LinkSettings settings;
  BlockPools pools;
  LinkModel model;
  WellKnownNames known{};
};

// Interns the well-known names of the link model ("FLAT", "DGROUP", ...),
// with the floating-point emulator names on NE targets.
void internWellKnownNames(LinkContext& link);

}  // namespace zrk::link
