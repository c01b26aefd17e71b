// One compilation: everything a compiler run keeps besides the process's
// own few things (see README.md, "Process-wide things"). The start-up makes
// one per run, and the driver, every phase and every service are handed it:
// two compilations in one process, one after the other or side by side on
// two threads, share nothing.
//
// The members are the services of the run, each owning the facts its
// class keeps: the compiler state (options, target, main source name,
// program tree cursor, start time), the message manager, the compiler log,
// the recycle stock, the file routines with their caches, the compiled-file
// list, the translator's state, the driver's state (listing, current
// file, trees, recycling flags, parser object, phase table) and the run
// time's scalar types.
#pragma once
#include <string>

#include "compiler/Semantics/Linker/scopeLinker.h"
#include "compiler/Support/compilerLog.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compiledFileList.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/compiler/driverState.h"
#include "compiler/compiler/fileRoutines.h"
#include "compiler/compiler/recycleStock.h"
#include "compiler/eTree/eTreeContext.h"
#include "platform/pageChunks.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "runtime/support/descriptorBuilder/scalarTypes.h"

namespace zrk::compiler {

using DriverState = driver::DriverState;

class Compilation {
 public:
  // currentDirectory: the start-up directory that relative names are
  // completed against (the file routines' current directory). The options
  // are the command-line front's defaults until state.initiate; the
  // listing is the console.
  explicit Compilation(std::u16string currentDirectory = fileRoutines::processCurrentDirectory());
  Compilation(const Compilation&) = delete;
  Compilation& operator=(const Compilation&) = delete;

  compilerState state;
  MessageManager messages;
  // The chunks of the semantic tree's arena: from 2 MB on in whole pages
  // advised for huge pages, so that a large unit's first writes take one
  // page fault per 2 MB. Declared before the context, which gives its
  // chunks back to it.
  ArenaPool treeArenaPool{platform::pageArenaChunks};
  // The semantic tree's context: its arena and class-wide facts, for the
  // unit kept across main files.
  eTreeContext treeContext;
  compilerLog log;
  recycleStock recycling;
  fileRoutines files;
  compiledFileList fileList;
  y2eTranslatorState translator;
  DriverState driver;
  // The scope linker of semantic analysis and its linking context.
  semantics::scopeLinker linker{treeContext};
  // The type libraries the checks read numbers with, made once per run.
  ZRK::RunTime::builder::ScalarTypes scalarTypes;
};

}  // namespace zrk::compiler
