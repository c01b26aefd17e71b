#include "compiler/api/basicTypes.h"

#include "foundation/exception.h"
#include "foundation/format.h"

namespace zrk::basicTypes {

using syntax::comment;
using syntax::cursor;
using syntax::packedCursor;

cursor* _createPredefinedCursor() {
  // Shared by every source-less item; nobody adds comments to it (the
  // builder never hands it to the comment rules: it is no token's cursor).
  static cursor predefined{predefinedShortCursor, {}, {}};
  return &predefined;
}

bool isPredefinedCursor(const cursor* c) { return isPredefinedCursor(c->where); }
bool isPredefinedCursor(const syntax::shortCursor& c) { return c.start == predefinedPosition; }

syntax::shortCursor _getShortCursor(const cursor* c) { return c->where; }

cursor* _createCursor(Arena& arena, const syntax::inputSourceFile* file, packedCursor start, packedCursor end,
                      List<const comment*> pre, List<const comment*> post) {
  return arena.make<cursor>(syntax::shortCursor{file, start, end}, pre, post);
}

cursor* _mk_FromToCursor(Arena& arena, const syntax::inputSourceFile* file, packedCursor start1,
                         packedCursor end1, packedCursor start2, packedCursor end2, List<const comment*> pre,
                         List<const comment*> post) {
  return _createCursor(arena, file, start1 < start2 ? start1 : start2, end1 > end2 ? end1 : end2, pre, post);
}

cursor* _fromToCursor(Arena& arena, cursor* from, cursor* to) {
  if (from->file() == nullptr) return to;
  if (to->file() == nullptr) return from;
  if (from->file() != to->file())
    throw Exception(u"basicTypes::fromToCursor",
                    format(u"FROM cursor file '%s' differs from TO cursor file '%s'",
                           from->file()->originalFileName(), to->file()->originalFileName()));
  return _mk_FromToCursor(arena, from->file(), from->start(), from->end(), to->start(), to->end(),
                          concat(arena, from->preComments, to->preComments),
                          concat(arena, from->postComments, to->postComments));
}

bool isInsideShortCursor(const syntax::shortCursor& a, const syntax::shortCursor& b) {
  return a.file == b.file && b.start <= a.start && a.end <= b.end;
}

bool isInsideCursor(const cursor* a, const cursor* b) { return isInsideShortCursor(a->where, b->where); }

std::u16string_view _predicateMode2String(predicateMode mode) {
  static constexpr std::u16string_view names[] = {u"erroneous", u"failure", u"procedure",
                                                  u"determ",    u"multi",   u"nondeterm"};
  auto i = static_cast<unsigned>(mode) - 1;
  return i < std::size(names) ? names[i] : std::u16string_view{};
}

namespace {
using enum specialPredicates;
bool inRange(specialPredicates p, specialPredicates first, specialPredicates last) {
  return first <= p && p <= last;
}
}  // namespace

bool isBitOperation(specialPredicates p) { return inRange(p, bitAndPredicate, bitRightPredicate); }
bool isEqOrNeRelationOperation(specialPredicates p) { return p == eqPredicate || p == nePredicate; }
bool isRelationOperation(specialPredicates p) {
  return inRange(p, eqPredicate, gePredicate) || p == mustUnifyPredicate;
}
bool isArithmeticOperation(specialPredicates p) { return inRange(p, plusPredicate, remPredicate); }
bool isOperation(specialPredicates p) { return isArithmeticOperation(p) || isRelationOperation(p); }
bool isDivisionLikeOperatrion(specialPredicates p) { return inRange(p, realDivPredicate, remPredicate); }

std::u16string_view _specialPredicates2string(specialPredicates p) {
  static constexpr std::u16string_view names[] = {
#define ZRK_X(name, text) u"" text,
      ZRK_SPECIAL_PREDICATES(ZRK_X)
#undef ZRK_X
  };
  auto i = static_cast<unsigned>(p) - 1;
  return i < std::size(names) ? names[i] : std::u16string_view{};
}

bool isStandardAllocationDescriptor(standardAllocationDescriptorNumber n) { return n >= 1 && n <= 1023; }

}  // namespace zrk::basicTypes
