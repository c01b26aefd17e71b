#include "commonTools/factDatabaseText.h"

#include "runtime/support/facts/databaseText.h"
#include "runtime/support/facts/factChains.h"
#include "runtime/support/facts/factDatabases.h"
#include "runtime/support/facts/factStorage.h"

namespace zrk {

using namespace ZRK::RunTime;

FactDatabaseText::FactDatabaseText() = default;
FactDatabaseText::~FactDatabaseText() = default;

builder::Fact FactDatabaseText::fact(std::u16string_view name, std::vector<builder::ArgumentType> arguments) {
  constexpr uint16_t nondeterm = 4;
  return {name, static_cast<uint16_t>(arguments.size()), nondeterm, 0, std::move(arguments)};
}

const typeLibrary* FactDatabaseText::booleanLibrary() {
  if (!boolean_) boolean_ = builder_.library(builder_.enumerationType(u"boolean", nullptr, {u"false", u"true"}));
  return boolean_;
}

void FactDatabaseText::declare(std::u16string_view scope, std::u16string_view name,
                               std::initializer_list<builder::Fact> facts) {
  database_ = builder_.factDatabase(descriptors::TypeKind::classFactsDatabaseType, name, builder_.scope(scope), facts);
}

void FactDatabaseText::assertZ(uint32_t fact, std::initializer_list<Term> arguments) {
  AssertZFullTermClassWCTS(database_.library, builder::compoundTerm(database_.library, fact, arguments));
}

void FactDatabaseText::retractAll(uint32_t fact) {
  // Dropping a nondeterm fact's chain removes its facts; the collector
  // takes the items.
  auto* chain = reinterpret_cast<rFactList*>(database_.storage[fact]);
  chain->first = chain->last = nullptr;
}

void FactDatabaseText::retractAll() {
  factDbValue value{database_.library, nullptr};
  RetractFactDataBaseWCTS(&value);
}

bool FactDatabaseText::empty() const {
  for (void** storage : database_.storage)
    if (reinterpret_cast<const rFactList*>(storage)->first) return false;
  return true;
}

void FactDatabaseText::forEach(uint32_t fact, const std::function<void(std::span<const Word>)>& visit) const {
  const factFunctorDescriptor* functor = database_.facts[fact];
  for (const rFactItem* item = reinterpret_cast<const rFactList*>(database_.storage[fact])->first; item;
       item = item->next) {
    Term full = fullTermOf(functor, database_.library, item->value);
    const Word* words = reinterpret_cast<const Word*>(full);
    visit(std::span<const Word>(words + 1, functor->arity()));
  }
}

std::u16string FactDatabaseText::text() const {
  factDbValue value{database_.library, nullptr};
  return std::u16string(database2String(&value));
}

void FactDatabaseText::consult(std::u16string_view text) {
  factDbValue value{database_.library, nullptr};
  string2Database(&value, std::u16string(text).c_str());
}

}  // namespace zrk
