// Doubles the descriptor tests hand to the run time: an output object of
// the language that collects what is written through it as text, and a
// memory profiler's contexts builder that records what it is told.
#pragma once

#include <string>
#include <vector>

#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/streams/outputStream.h"

namespace ZRK::RunTime::testing {

// An object whose tenth operation (the variable-argument write) appends
// each value: strings and characters as themselves, integers in decimal,
// pointers as "ptr", anything else as "?". One at a time.
class OutputObjectFake {
 public:
  OutputObjectFake();
  ~OutputObjectFake();
  OutputObjectFake(const OutputObjectFake&) = delete;
  OutputObjectFake& operator=(const OutputObjectFake&) = delete;

  const void* object() const { return &methods_; }
  std::u16string text;

 private:
  const void* const* methods_;
};

// A buffer provider lending buffers of a fixed capacity and keeping what
// it gets back; it allows null references.
struct BufferCollector {
  explicit BufferCollector(uint32_t capacity);
  RBufferProvider provider;  // first: the provider is the collector
  uint32_t capacity;
  std::vector<std::vector<uint8_t>> buffers;
  std::vector<uint8_t> returned;
  // A text stream over this provider.
  ROutputStreamImpl stream{&provider, 1};
  // What was handed back and what the current buffer holds, as UTF-16.
  std::u16string text() const;
};

// Each call as one line: "term|scope|line:column|type|module",
// "fact|kind|name|line:column|database|module",
// "object|class|line:column|interface|module".
struct ContextsBuilderFake {
  ContextsBuilderFake();
  ZRK::Kernel::IPredefinedContextsBuilder builder;  // first: the builder is the fake
  std::vector<std::u16string> calls;
  std::vector<uintptr_t> keys;
};

}  // namespace ZRK::RunTime::testing
