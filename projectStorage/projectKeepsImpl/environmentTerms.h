// The run time's term texts of the environment documents' values: source
// positions, exception kinds and responses, symbol lists, and bookmark kinds
// and addresses (the last two for messages only). The domains are described
// to the run time with the shared descriptor builder, and its text writer
// (termToString) and reader (tryTermFromString) do the work.
//
// The terms live on the collected heap for the length of one call: a thread
// that uses these texts must be known to the collector (the main thread is;
// another one calls ZRK::Kernel::ThreadAttachCurrent first).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "projectStorage/projectKeepsImpl/environmentDomains.h"

namespace ide::storage {

class environmentTerms {
 public:
  environmentTerms();
  ~environmentTerms();
  environmentTerms(const environmentTerms&) = delete;
  environmentTerms& operator=(const environmentTerms&) = delete;

  // sourceCursor("File",Line,Position); read back, or nothing for a text
  // that is no such term.
  std::u16string cursorText(const zrk::sourceCursor& cursor) const;
  std::optional<zrk::sourceCursor> tryCursor(std::u16string_view text) const;

  // The kind's name; read back, or nothing.
  std::u16string generalKindText(zrk::exceptionDomains::generalExceptionKind kind) const;
  std::optional<zrk::exceptionDomains::generalExceptionKind> tryGeneralKind(std::u16string_view text) const;

  // action("Text"), continue or break; read back, or nothing.
  std::u16string responseText(const zrk::exceptionDomains::exceptionResponse& response) const;
  std::optional<zrk::exceptionDomains::exceptionResponse> tryResponse(std::u16string_view text) const;

  // ["a","b"]; read back, where a text that is no list of strings raises
  // the reader's numbered error (a ZRK::Kernel::RunTimeErrorException).
  std::u16string stringListText(std::span<const std::u16string> texts) const;
  std::vector<std::u16string> stringList(std::u16string_view text) const;

  // bp(true), bp(false) or bm; src(...), asm(...) or mem(...).
  std::u16string kindText(const zrk::bookmarkDomains::bookmarkKind& kind) const;
  std::u16string addressText(const zrk::bookmarkDomains::bookmarkAddress& address) const;

 private:
  struct domains;
  std::unique_ptr<domains> domains_;
};

}  // namespace ide::storage
