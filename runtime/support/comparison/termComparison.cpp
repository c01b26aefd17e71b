#include "runtime/support/comparison/termComparison.h"

#include <algorithm>
#include <cstring>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/typeLibrary.h"

namespace ZRK::RunTime {

using comparison::ordered;
using descriptors::Term;
using descriptors::Word;

compareResult compareTerms(const typeLibrary* type, void* a, void* b) {
  return type->compare(reinterpret_cast<Term>(a), reinterpret_cast<Term>(b));
}

compareResult Comparison(const unsigned char* a, const unsigned char* b) {
  if (a == b) return compareResult::equal;
  if (a == nullptr) return compareResult::less;
  if (b == nullptr) return compareResult::greater;
  size_t sizeA = ZRK::Kernel::binaryByteCount(a), sizeB = ZRK::Kernel::binaryByteCount(b);
  if (sizeA != sizeB) return ordered(sizeA, sizeB);
  int r = std::memcmp(a, b, sizeA);
  return r < 0 ? compareResult::less : r > 0 ? compareResult::greater : compareResult::equal;
}

compareResult Comparison(const RObject* a, const RObject* b) {
  if (a == b) return compareResult::equal;
  auto base = [](const RObject* object) {
    const void* block = ZRK::Kernel::GetAllocatedMemoryBaseAddress(object);
    return reinterpret_cast<uintptr_t>(block ? block : object);
  };
  return ordered(base(a), base(b));
}

compareResult Comparison_I64(int64_t a, int64_t b) { return ordered(a, b); }
compareResult Comparison_U64(uint64_t a, uint64_t b) { return ordered(a, b); }

}  // namespace ZRK::RunTime

namespace ZRK::RunTime::comparison {
namespace {

using descriptors::packedBlock;
using descriptors::readWord;

// Identical references are equal; a null reference is less than any other.
// Answers whether that decided, and the result.
bool decidedByReference(Term a, Term b, compareResult& result) {
  if (a == b) {
    result = compareResult::equal;
    return true;
  }
  if (a == 0 || b == 0) {
    result = a == 0 ? compareResult::less : compareResult::greater;
    return true;
  }
  return false;
}

compareResult byBytes(const void* a, const void* b, size_t n) {
  int r = std::memcmp(a, b, n);
  return r < 0 ? compareResult::less : r > 0 ? compareResult::greater : compareResult::equal;
}

Word wordAt(const void* block, size_t offset) { return readWord(block, offset); }

// Text units up to the first difference, or the terminator, or limit.
template <typename Unit>
compareResult texts(const Unit* p, const Unit* q, size_t limit) {
  for (size_t i = 0; i < limit; ++i) {
    if (p[i] != q[i]) return ordered(p[i], q[i]);
    if (p[i] == 0) break;
  }
  return compareResult::equal;
}

}  // namespace

compareResult strings(const typeDescriptor*, const typeLibrary*, Term a, Term b) {
  compareResult r;
  if (decidedByReference(a, b, r)) return r;
  return texts(reinterpret_cast<const char16_t*>(a), reinterpret_cast<const char16_t*>(b), SIZE_MAX);
}

compareResult strings8(const typeDescriptor*, const typeLibrary*, Term a, Term b) {
  compareResult r;
  if (decidedByReference(a, b, r)) return r;
  return texts(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b), SIZE_MAX);
}

compareResult characters(const typeDescriptor*, const typeLibrary*, Term a, Term b) {
  return ordered(static_cast<char16_t>(a), static_cast<char16_t>(b));
}

compareResult unsignedWords(const typeDescriptor*, const typeLibrary*, Term a, Term b) { return ordered(a, b); }

compareResult binaries(const typeDescriptor*, const typeLibrary*, Term a, Term b) {
  return Comparison(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b));
}

compareResult objects(const typeDescriptor*, const typeLibrary*, Term a, Term b) {
  compareResult r;
  if (decidedByReference(a, b, r)) return r;
  return Comparison(reinterpret_cast<const RObject*>(a), reinterpret_cast<const RObject*>(b));
}

compareResult wordPairs(const typeDescriptor*, const typeLibrary*, Term a, Term b) {
  compareResult r;
  if (decidedByReference(a, b, r)) return r;
  const auto* x = reinterpret_cast<const void*>(a);
  const auto* y = reinterpret_cast<const void*>(b);
  r = ordered(wordAt(x, 0), wordAt(y, 0));
  return r != compareResult::equal ? r : ordered(wordAt(x, descriptors::wordSize), wordAt(y, descriptors::wordSize));
}

// Compound terms, fact database values and packed terms compare their
// last argument in a loop when its type compares the same way, so that
// terms nested through their last argument (lists made of compound
// terms) take no stack.
namespace {

// Compares the arguments of two blocks of the functor but the last; when
// they are equal the last pair becomes the next comparison (type, a, b),
// an arity of 0 being equal.
struct Next {
  const typeLibrary* type;
  Term a, b;
};
//
// Compound functors, the commonest, are read from their records (argument i
// at word i + 1, its argument-library word in the functor); the other
// classes answer through their operations.
class Arguments {
 public:
  Arguments(const functorDescriptor* functor, const typeLibrary* type)
      : functor_(functor), type_(type),
        compound_(functor->methods() == &descriptors::compoundFunctorDescriptorMethods) {}
  uint32_t arity() const { return compound_ ? functor_->arityField() : functor_->arity(); }
  size_t offset(uint32_t i) const { return compound_ ? (i + 1) * descriptors::wordSize : functor_->argumentOffset(i); }
  const typeLibrary* type(uint32_t i) const {
    if (!compound_) return functor_->getArgumentTypeLibrary(type_, i);
    return descriptors::resolveArgumentLibrary(
        type_, readWord(functor_, descriptors::functorFields::compoundArguments + i * descriptors::wordSize));
  }

 private:
  const functorDescriptor* functor_;
  const typeLibrary* type_;
  bool compound_;
};

// The argument type's descriptor compares, as its type library would.
compareResult compareAs(const typeLibrary* type, Term a, Term b) {
  const typeDescriptor* descriptor = type->descriptor();
  return descriptor->methods()->compare(descriptor, type, a, b);
}

inline compareResult allButTheLastArgument(const functorDescriptor* functor, const typeLibrary* type, const void* x,
                                           const void* y, Next& next) {
  Arguments arguments(functor, type);
  uint32_t arity = arguments.arity();
  next.type = nullptr;
  if (arity == 0) return compareResult::equal;
  for (uint32_t i = 0; i + 1 < arity; ++i) {
    size_t offset = arguments.offset(i);
    compareResult r = compareAs(arguments.type(i), wordAt(x, offset), wordAt(y, offset));
    if (r != compareResult::equal) return r;
  }
  size_t offset = arguments.offset(arity - 1);
  next = {arguments.type(arity - 1), wordAt(x, offset), wordAt(y, offset)};
  return compareResult::equal;
}

// Continues with the next pair: in the caller's loop when its type
// compares through compare, else through its own type (answered in r).
bool continuesInLoop(const Next& next, decltype(descriptors::TypeDescriptorMethods::compare) compare,
                     compareResult& r) {
  if (next.type == nullptr) return false;
  if (next.type->descriptor()->methods()->compare == compare) return true;
  r = compareAs(next.type, next.a, next.b);
  return false;
}

}  // namespace

namespace {

// The functor of a term of a compound or fact database domain: for the
// compound class read from the table directly.
const functorDescriptor* functorOfNumberedTerm(const typeDescriptor* self, Word number, Term term) {
  if (self->methods() != &descriptors::compoundTypeDescriptorMethods) return self->functorOfTerm(term);
  if (number - 1 >= descriptors::read32(self, descriptors::typeFields::compoundCount)) return nullptr;
  return descriptors::readPointer<functorDescriptor>(self, descriptors::typeFields::compoundTable +
                                                               (number - 1) * descriptors::wordSize);
}

}  // namespace

compareResult numberedTerms(const typeDescriptor* self, const typeLibrary* type, Term a, Term b) {
  for (;;) {
    compareResult r;
    if (decidedByReference(a, b, r)) return r;
    const auto* x = reinterpret_cast<const void*>(a);
    const auto* y = reinterpret_cast<const void*>(b);
    Word number = wordAt(x, 0);
    r = ordered(number, wordAt(y, 0));
    if (r != compareResult::equal) return r;
    Next next;
    r = allButTheLastArgument(functorOfNumberedTerm(self, number, a), type, x, y, next);
    if (r != compareResult::equal || !continuesInLoop(next, numberedTerms, r)) return r;
    self = next.type->descriptor();
    type = next.type;
    a = next.a;
    b = next.b;
  }
}

compareResult structures(const typeDescriptor* self, const typeLibrary* type, Term a, Term b) {
  compareResult r;
  if (decidedByReference(a, b, r)) return r;
  return self->functorAt(0)->compare(type, reinterpret_cast<const void*>(a), reinterpret_cast<const void*>(b),
                                     self->typeParameterCount());
}

compareResult inlineValues(const typeDescriptor* self, const typeLibrary* type, Term a, Term b) {
  if (a == b) return compareResult::equal;
  const typeLibrary* element = self->functorAt(0)->getArgumentTypeLibrary(type, 0);
  return element->descriptor()->compareInline(reinterpret_cast<const void*>(a), reinterpret_cast<const void*>(b),
                                              self->inlineElementCount());
}

compareResult unionValues(const typeDescriptor* self, const typeLibrary*, Term a, Term b) {
  compareResult r;
  if (decidedByReference(a, b, r)) return r;
  return byBytes(reinterpret_cast<const void*>(a), reinterpret_cast<const void*>(b), self->functorAt(0)->termSize());
}

compareResult packedTerms(const typeDescriptor* self, const typeLibrary* type, Term a, Term b) {
  for (;;) {
    if (descriptors::isListDomain(self)) {
      const functorDescriptor* cons = self->functorAt(0);
      const typeLibrary* element = cons->getArgumentTypeLibrary(type, 0);
      const typeDescriptor* elementDescriptor = element->descriptor();
      auto compareElements = elementDescriptor->methods()->compare;
      size_t head = cons->argumentOffset(0), tail = cons->argumentOffset(1);
      for (;;) {
        if (a == b) return compareResult::equal;
        if (a == 1 || b == 1) return a == 1 ? compareResult::less : compareResult::greater;
        const void* x = packedBlock(a);
        const void* y = packedBlock(b);
        compareResult r = compareElements(elementDescriptor, element, wordAt(x, head), wordAt(y, head));
        if (r != compareResult::equal) return r;
        a = wordAt(x, tail);
        b = wordAt(y, tail);
      }
    }
    compareResult r;
    if (decidedByReference(a, b, r)) return r;
    const functorDescriptor* functorA = self->functorOfTerm(a);
    const functorDescriptor* functorB = self->functorOfTerm(b);
    r = ordered(functorA->functorNumber(), functorB->functorNumber());
    if (r != compareResult::equal) return r;
    if (functorA->arity() == 0) return compareResult::equal;
    Next next;
    r = allButTheLastArgument(functorA, type, packedBlock(a), packedBlock(b), next);
    if (r != compareResult::equal || !continuesInLoop(next, packedTerms, r)) return r;
    self = next.type->descriptor();
    type = next.type;
    a = next.a;
    b = next.b;
  }
}

compareResult inlineStrings(const typeDescriptor*, const void* a, const void* b, uint32_t count) {
  return texts(static_cast<const char16_t*>(a), static_cast<const char16_t*>(b), count);
}

compareResult inlineStrings8(const typeDescriptor*, const void* a, const void* b, uint32_t count) {
  return texts(static_cast<const unsigned char*>(a), static_cast<const unsigned char*>(b), count);
}

compareResult inlineBytes(const typeDescriptor*, const void* a, const void* b, uint32_t count) {
  return byBytes(a, b, count);
}

}  // namespace ZRK::RunTime::comparison
