// A class fact database of the run time, described from C++, whose facts
// are written and read in the run time's fact database text form: the
// development environment's listing and the saved option set are such
// databases, so both programs read them with the run time's own reader.
//
// The descriptors live in a builder image that the object owns; the facts
// live on the collected heap, reached from the image. Terms handed in and
// out are collected values: keep them where the collector sees them (the
// stack), never in malloc'd containers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"

namespace zrk {

class FactDatabaseText {
 public:
  using Term = ZRK::RunTime::descriptors::Term;
  using Word = ZRK::RunTime::descriptors::Word;
  // A nondeterm fact of the given argument types.
  static ZRK::RunTime::builder::Fact fact(std::u16string_view name,
                                         std::vector<ZRK::RunTime::builder::ArgumentType> arguments);

  FactDatabaseText();
  ~FactDatabaseText();
  FactDatabaseText(const FactDatabaseText&) = delete;
  FactDatabaseText& operator=(const FactDatabaseText&) = delete;

  // The builder, to describe the facts' argument types.
  ZRK::RunTime::builder::DescriptorBuilder& types() { return builder_; }
  // The language's boolean (false, true) as a type library.
  const ZRK::RunTime::typeLibrary* booleanLibrary();
  // Makes the database: nondeterm facts in declaration order, in a scope
  // of the given name. Called once, before any other use.
  void declare(std::u16string_view scope, std::u16string_view name,
               std::initializer_list<ZRK::RunTime::builder::Fact> facts);
  template <size_t N>
  void declare(std::u16string_view scope, std::u16string_view name,
               const std::array<ZRK::RunTime::builder::Fact, N>& facts) {
    [&]<size_t... I>(std::index_sequence<I...>) { declare(scope, name, {facts[I]...}); }(std::make_index_sequence<N>{});
  }

  // Appends a fact (index from 0) with its argument terms.
  void assertZ(uint32_t fact, std::initializer_list<Term> arguments);
  // Removes every fact of index fact / of the database.
  void retractAll(uint32_t fact);
  void retractAll();
  bool empty() const;
  // Each stored fact of index fact, in order, as its argument words.
  void forEach(uint32_t fact, const std::function<void(std::span<const Word>)>& visit) const;

  // The saved text form of all facts ("\nclauses\n" and one line per fact,
  // or the no-facts marker).
  std::u16string text() const;
  // Asserts the facts of a saved text after those held. Bad text raises
  // the run time's numbered error.
  void consult(std::u16string_view text);

 private:
  ZRK::RunTime::builder::DescriptorBuilder builder_;
  ZRK::RunTime::builder::FactDatabase database_{};
  const ZRK::RunTime::typeLibrary* boolean_ = nullptr;
};

}  // namespace zrk
