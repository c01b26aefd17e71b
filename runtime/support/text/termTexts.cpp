// The text forms of the kinds with functors: compound and packed terms,
// lists, structures, facts, enumerations and inline values, and the
// functor classes' functorToTextStream.
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/text/textOutput.h"
#include "runtime/support/text/textWriters.h"

namespace ZRK::RunTime::text {
namespace {

using descriptors::TypeKind;

// A term still to be written: the last argument of an opened term.
struct Argument {
  const typeLibrary* type;
  Term value;
};

void writeArgument(ROutputStreamImpl* stream, const Argument& a) {
  const typeDescriptor* d = a.type->descriptor();
  d->methods()->toTextStream(d, stream, a.value, a.type);
}

Argument argumentOf(const functorDescriptor* functor, Term term, const typeLibrary* domain, uint32_t i) {
  return {functor->getArgumentTypeLibrary(domain, i), functor->getNthArgument(term, domain, i)};
}

// Writes the functor's name and, when it has arguments, "(" and each
// argument but the last followed by ","; answers whether the last argument
// (then in last) and ")" are still to be written. A functor without
// arguments writes "()" when parenthesised.
bool writeOpening(ROutputStreamImpl* stream, const functorDescriptor* functor, Term term, const typeLibrary* domain,
                  bool parenthesised, Argument* last) {
  putText(stream, functor->functorName());
  uint32_t arity = functor->arity();
  if (arity == 0) {
    if (parenthesised) putText(stream, u"()");
    return false;
  }
  putCharacter(stream, u'(');
  for (uint32_t i = 0; i + 1 < arity; ++i) {
    writeArgument(stream, argumentOf(functor, term, domain, i));
    putCharacter(stream, u',');
  }
  *last = argumentOf(functor, term, domain, arity - 1);
  return true;
}

// Structures write their parentheses even without arguments.
bool isStructure(const typeDescriptor* domain) {
  auto kind = static_cast<TypeKind>(domain->kindField());
  return kind == TypeKind::functorlessType || kind == TypeKind::alignedFunctorlessType;
}

const functorDescriptor* functorOrRaise(const typeLibrary* type, Term value) {
  const functorDescriptor* functor = type->descriptor()->functorOfTerm(value);
  if (functor == nullptr)
    ZRK::Kernel::InternalError(descriptors::heapText(
        {u"toTextStream: a term without functor of the type '", descriptors::qualifiedTypeName(type->descriptor()),
         u"'"}));
  return functor;
}

// "[" the elements "," "]", walking the cells {element, rest} to the empty
// list (1).
void writeList(ROutputStreamImpl* stream, Term list, const typeLibrary* type) {
  const functorDescriptor* cons = type->descriptor()->functorAt(0);
  const typeLibrary* element = cons->getArgumentTypeLibrary(type, 0);
  const typeDescriptor* elementDescriptor = element->descriptor();
  descriptors::TextWriter writer = elementDescriptor->methods()->toTextStream;
  putCharacter(stream, u'[');
  for (Term cell = list; cell != 1; cell = cons->getNthArgument(cell, type, 1)) {
    if (writtenNull(stream, cell, type)) break;
    if (cell != list) putCharacter(stream, u',');
    writer(elementDescriptor, stream, cons->getNthArgument(cell, type, 0), element);
  }
  putCharacter(stream, u']');
}

bool isOwnFunctorWriter(const functorDescriptor* functor) {
  auto writer = functor->methods()->functorToTextStream;
  return writer == compoundFunctorText || writer == structureFunctorText;
}

}  // namespace

void termText(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  // A last argument of a type written by this routine continues the loop
  // instead of recursing; its ")" is counted.
  size_t closing = 0;
  for (;;) {
    if (writtenNull(stream, value, type)) break;
    const typeDescriptor* d = type->descriptor();
    if (static_cast<TypeKind>(d->kindField()) == TypeKind::packedCompoundType && descriptors::isListDomain(d)) {
      writeList(stream, value, type);
      break;
    }
    const functorDescriptor* functor = functorOrRaise(type, value);
    if (!isOwnFunctorWriter(functor)) {
      functor->methods()->functorToTextStream(functor, stream, value, type);
      break;
    }
    Argument last;
    if (!writeOpening(stream, functor, value, type, isStructure(d), &last)) break;
    ++closing;
    if (last.type->descriptor()->methods()->toTextStream != termText) {
      writeArgument(stream, last);
      break;
    }
    type = last.type;
    value = last.value;
  }
  putRepeated(stream, u')', closing);
}

void enumerationText(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  putText(stream, functorOrRaise(type, value)->functorName());
}

void inlineText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  const typeLibrary* element = type->typeArgument(0);
  const typeDescriptor* d = element->descriptor();
  d->methods()->inline2textStream(d, stream, reinterpret_cast<const void*>(value), element, self->inlineElementCount());
}

namespace {

void writeWholeTerm(ROutputStreamImpl* stream, const functorDescriptor* functor, Term term, const typeLibrary* domain,
                    bool parenthesised) {
  Argument last;
  if (!writeOpening(stream, functor, term, domain, parenthesised, &last)) return;
  writeArgument(stream, last);
  putCharacter(stream, u')');
}

}  // namespace

void compoundFunctorText(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                         const typeLibrary* domain) {
  writeWholeTerm(stream, self, term, domain, false);
}

void structureFunctorText(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                          const typeLibrary* domain) {
  writeWholeTerm(stream, self, term, domain, true);
}

void enumerationFunctorText(const functorDescriptor* self, ROutputStreamImpl* stream, Term, const typeLibrary*) {
  putText(stream, self->functorName());
}

}  // namespace ZRK::RunTime::text
