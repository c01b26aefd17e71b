#include "runtime/support/facts/databaseText.h"

#include <string_view>

#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/systemHelpers.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/facts/factChains.h"
#include "runtime/support/facts/factStorage.h"
#include "runtime/support/runStrings.h"
#include "runtime/support/streams/inputStream.h"
#include "runtime/support/streams/outputStream.h"
#include "runtime/support/streams/readSources.h"
#include "runtime/support/streams/stringTarget.h"
#include "runtime/support/text/textReaders.h"

namespace ZRK::RunTime {
namespace {

using descriptors::Term;
using descriptors::Word;
using enum FactRepresentation;

constexpr unsigned illegalCommentError = 323;
constexpr unsigned illegalKeywordError = 324;
constexpr std::u16string_view keyword = u"clauses";
constexpr std::u16string_view noFactsMarker = u"%<--noFacts-->%";

// Writes the fact of the full term: name "(" arguments ")" "." line feed.
void writeFact(ROutputStreamImpl* stream, const factFunctorDescriptor* fact, const typeLibrary* database,
               Term fullTerm) {
  putText(stream, fact->functorName());
  putCharacter(stream, u'(');
  for (uint32_t i = 0, n = fact->arity(); i < n; ++i) {
    if (i > 0) putCharacter(stream, u',');
    const typeLibrary* type = fact->getArgumentTypeLibrary(database, i);
    const typeDescriptor* d = type->descriptor();
    d->methods()->toTextStream(d, stream, fact->getNthArgument(fullTerm, database, i), type);
  }
  putText(stream, u").\n");
}

// Writes every value of the fact; answers whether it wrote one.
bool writeValues(ROutputStreamImpl* stream, const factFunctorDescriptor* fact, const factDbValue* database) {
  const typeLibrary* type = database->type;
  Word* storage = factStorage(fact, database->object);
  switch (representationOf(fact)) {
    case representFactAs_data:
      writeFact(stream, fact, type, fullTermOf(fact, type, fact->arity() == 1 ? storage[0] : reinterpret_cast<Word>(storage)));
      return true;
    case representFactAs_erroneous:
    case representFactAs_determ: {
      Word stored = storage[0];
      if (stored == 0 || (representationOf(fact) == representFactAs_erroneous && stored == descriptors::erroneousFactValue))
        return false;
      writeFact(stream, fact, type, fact->arity() == 0 ? stored : fullTermOf(fact, type, stored));
      return true;
    }
    case representFactAs_nondeterm: {
      bool wrote = false;
      for (const rFactItem* item = reinterpret_cast<const rFactList*>(storage)->first; item; item = item->next) {
        writeFact(stream, fact, type, fact->arity() == 0 ? item->value : fullTermOf(fact, type, item->value));
        wrote = true;
      }
      return wrote;
    }
    default:
      ZRK::Kernel::InternalError(u"saveDatabase: fact representation kind");
  }
}

enum class Item { fact, keyword, marker, end };

bool readChar(RInputStreamImpl* stream, char16_t* c) { return input::readChar(stream, c); }

// Skips to the end of the line (the line feed consumed).
void skipLine(RInputStreamImpl* stream) {
  char16_t c;
  while (readChar(stream, &c) && c != u'\n') {
  }
}

// Skips blanks and comments: ready (a significant character left in
// place), marker (the no-facts marker and its line read) or end. Block
// comments nest; the nesting is counted, not recursed into.
Item skipBlanksAndComments(RInputStreamImpl* stream) {
  uint32_t depth = 0;
  char16_t c;
  for (;;) {
    if (!readChar(stream, &c)) {
      if (depth > 0) ZRK::Kernel::RunTimeErrorFromModule(runModule(), illegalCommentError);
      return Item::end;
    }
    if (input::isWhite(c)) continue;
    if (c == u'/') {
      char16_t next;
      if (!readChar(stream, &next)) continue;
      if (next == u'*')
        ++depth;
      else
        input::ungetChar(stream);
      continue;
    }
    if (c == u'*') {
      if (depth == 0) {
        input::ungetChar(stream);
        return Item::fact;
      }
      char16_t next;
      if (!readChar(stream, &next)) continue;
      if (next == u'/')
        --depth;
      else
        input::ungetChar(stream);
      continue;
    }
    if (depth > 0) continue;
    if (c == u'%') {
      size_t matched = 1;
      while (matched < noFactsMarker.size() && readChar(stream, &c) && c == noFactsMarker[matched]) ++matched;
      if (matched == noFactsMarker.size()) {
        skipLine(stream);
        return Item::marker;
      }
      if (c != u'\n') skipLine(stream);
      continue;
    }
    input::ungetChar(stream);
    return Item::fact;
  }
}

// The next item; a fact is read into fullTerm (its number in *fact).
Item readFactItem(RInputStreamImpl* stream, const typeLibrary* database, Term* fullTerm) {
  Item skipped = skipBlanksAndComments(stream);
  if (skipped != Item::fact) return skipped;
  uint32_t index;
  text::readFunctorName(stream, database, keyword.data(), true, &index);
  const typeDescriptor* d = database->descriptor();
  if (index == d->functorCount()) return Item::keyword;
  const functorDescriptor* fact = d->functorAt(index);
  fact->methods()->argumentsFromTextStream(fact, stream, database, true, d->typeParameterCount(), fullTerm);
  return Item::fact;
}

[[noreturn]] void illegalKeyword(std::u16string_view which) {
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), illegalKeywordError, {which});
}

void assertAtEnd(const factDbValue* database, Term fullTerm) {
  if (database->object == nullptr)
    AssertZFullTermClassWCTS(database->type, fullTerm);
  else
    AssertZFullTermObjectWCTS(database->type, fullTerm, static_cast<const RObject*>(database->object));
}

void consult(const factDbValue* database, RInputStreamImpl* stream) {
  stream->depth = 0;
  const typeLibrary* type = database->type;
  Term fullTerm = 0;
  Item item = readFactItem(stream, type, &fullTerm);
  if (item == Item::keyword) {
    item = readFactItem(stream, type, &fullTerm);
    if (item == Item::keyword) illegalKeyword(keyword);
  }
  if (item == Item::marker) {
    item = readFactItem(stream, type, &fullTerm);
    if (item != Item::end && item != Item::keyword) illegalKeyword(u"<noFacts> marker");
    return;
  }
  while (item == Item::fact) {
    assertAtEnd(database, fullTerm);
    char16_t c;
    if (!input::skipWhite(stream, false, &c)) return;
    if (c != u'.') input::ungetChar(stream);
    item = readFactItem(stream, type, &fullTerm);
    if (item == Item::marker) illegalKeyword(u"<noFacts> marker");
  }
}

void save(const factDbValue* database, ROutputStreamImpl* stream) {
  putText(stream, u"\n");
  putText(stream, keyword);
  putText(stream, u"\n");
  bool wrote = false;
  const typeDescriptor* d = database->type->descriptor();
  for (uint32_t i = 0, n = d->functorCount(); i < n; ++i)
    wrote = writeValues(stream, static_cast<const factFunctorDescriptor*>(d->functorAt(i)), database) || wrote;
  if (!wrote) putText(stream, noFactsMarker);
}

template <typename Body>
void inInternalsContext(Body body) {
  ZRK::Kernel::inProfileContext(ZRK::Kernel::context::runTimeInternals, 0, [&] {
    body();
    return true;
  });
}

}  // namespace

void saveDatabase(const factDbValue* database, ROutputStreamImpl* stream) {
  inInternalsContext([&] { save(database, stream); });
}

const char16_t* database2String(const factDbValue* database) {
  return ZRK::Kernel::inProfileContext(ZRK::Kernel::context::runTimeInternals, 0, [&] {
    RFastStringTarget target;
    save(database, target.stream());
    return target.text();
  });
}

void consultDatabase(const factDbValue* database, RInputStreamImpl* stream) {
  inInternalsContext([&] { consult(database, stream); });
}

void string2Database(const factDbValue* database, const char16_t* text) {
  inInternalsContext([&] {
    StringSource source(text);
    RInputStreamImpl stream = source.stream();
    consult(database, &stream);
  });
}

}  // namespace ZRK::RunTime
