// Doubles the descriptor tests hand to the run time: an output object of
// the language that collects what is written through it as text, and a
// memory profiler's contexts builder that records what it is told.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/streams/outputStream.h"

namespace ZRK::RunTime::builder {
class DescriptorBuilder;
}

namespace ZRK::RunTime::testing {

// A module registered for the life of the object whose dictionary lists
// the type libraries (its pair of kind 4): the addresses the readers
// accept inside "any" values.
class ListedLibraries {
 public:
  ListedLibraries(builder::DescriptorBuilder& image, std::initializer_list<const void*> libraries);
  ~ListedLibraries();
  ListedLibraries(const ListedLibraries&) = delete;
  ListedLibraries& operator=(const ListedLibraries&) = delete;

 private:
  int handle_ = 0;  // its address is the module's handle
};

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
