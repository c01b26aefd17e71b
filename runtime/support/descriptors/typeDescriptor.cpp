// The base class's routines: what every type-descriptor class does unless
// it replaces the slot.
#include <algorithm>

#include "runtime/support/descriptors/presenters.h"
#include "runtime/support/descriptors/scopeDescriptor.h"
#include "runtime/support/descriptors/typeDescriptorBase.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/streams/languageObjectWrites.h"
#include "runtime/support/streams/outputStream.h"
#include "runtime/support/descriptors/functorDescriptor.h"

namespace ZRK::RunTime::descriptors {

namespace defaults {

uint32_t typeKind(const typeDescriptor* self) { return self->kindField(); }
const char16_t* typeName(const typeDescriptor* self) { return self->nameField(); }
const scopeDescriptor* ownerScope(const typeDescriptor* self) { return self->scopeField(); }

void writeTermToStream(const typeDescriptor*, const void* outputObject, const typeLibrary* type, Term term) {
  writeThroughObject(outputObject, type, term);
}

Word callObjectWithType(const typeDescriptor*, const void* object, const typeLibrary* type) {
  return callObjectWithTypeLibrary(object, type);
}

compareResult compare(const typeDescriptor* self, const typeLibrary*, Term, Term) {
  notOverloaded("ZRK::RunTime::typeDescriptor::compare", self->kindField());
}

Presenter getPresenter(const typeDescriptor* self) {
  Word field = self->presenterField();
  if (field == 0) return self->defaultPresenter();
  if (field > 0xFFFF) return reinterpret_cast<Presenter>(field);
  return presenters::virtualPresenter;
}

uint32_t zeroCount(const typeDescriptor*) { return 0; }
const functorDescriptor* functorOfTerm(const typeDescriptor*, Term) { return nullptr; }
const functorDescriptor* functorAt(const typeDescriptor*, uint32_t) { return nullptr; }
uint32_t ownFunctorCount(const typeDescriptor* self) { return self->functorCount(); }
uint32_t typeLibraryArgumentCount(const typeDescriptor* self) { return self->typeParameterCount(); }
void registerDomain(const typeDescriptor*, const char16_t*, ContextsBuilder*) {}
uint32_t wordSized(const typeDescriptor*, const typeLibrary*) { return static_cast<uint32_t>(wordSize); }

uint32_t getSizeOfAlignedStructureInlinedArgument(const typeDescriptor* self, uint32_t) {
  notOverloaded("ZRK::RunTime::typeDescriptor::getSizeOfAlignedStructureInlinedArgument", self->kindField());
}

const typeDescriptor* asInline(const typeDescriptor*) { return nullptr; }
bool yes(const typeDescriptor*) { return true; }
bool no(const typeDescriptor*) { return false; }
bool isPointerValueArg(const typeDescriptor* self, Term) { return self->isPointerValue(); }

void typeNameToTextStream(const typeDescriptor* self, ROutputStreamImpl* stream, const typeLibrary* type) {
  putText(stream, qualifiedTypeName(self));
  uint32_t parameters = self->typeParameterCount();
  if (parameters == 0) return;
  putCharacter(stream, u'{');
  for (uint32_t i = 0; i < parameters; ++i) {
    if (i > 0) putCharacter(stream, u',');
    const typeLibrary* argument = type->typeArgument(i);
    argument->descriptor()->typeNameToTextStream(stream, argument);
  }
  putCharacter(stream, u'}');
}

bool isDirectFactValue(const typeDescriptor* self, uint32_t) { return self->isPointerValue(); }
bool isAlternative(const typeDescriptor*, const typeDescriptor*) { return false; }
const numericTypeDescriptor_internal* asNumeric(const typeDescriptor*) { return nullptr; }
uint32_t sizeOfTerm(const typeDescriptor* self, const typeLibrary* type, Term) { return self->sizeOfDomain(type); }

compareResult compareInline(const typeDescriptor* self, const void* a, const void* b, uint32_t) {
  StackTypeLibrary type(self);
  return self->compare(type.get(), reinterpret_cast<Term>(a), reinterpret_cast<Term>(b));
}

Presenter defaultPresenter(const typeDescriptor*) { return presenters::throughWriteTermToStream; }

}  // namespace defaults

namespace shared {

uint32_t twoWords(const typeDescriptor*, const typeLibrary*) { return static_cast<uint32_t>(2 * wordSize); }

uint32_t largestFunctorTerm(const typeDescriptor* self, const typeLibrary*) {
  uint32_t largest = 0;
  for (uint32_t i = 0, n = self->functorCount(); i < n; ++i) largest = std::max(largest, self->functorAt(i)->termSize());
  return largest;
}

void registerTermDomain(const typeDescriptor* self, const char16_t* moduleName, ContextsBuilder* builder) {
  const scopeDescriptor* scope = self->scopeField();
  builder->methods->addTerm(builder, reinterpret_cast<uintptr_t>(self), scopeNameForMessages(scope),
                            scope->declarationCursor(), self->nameField(), moduleName);
}

uint32_t parameterCountField(const typeDescriptor* self) { return self->parameterCountField(); }

const functorDescriptor* tableEntry(const typeDescriptor* self, size_t tableOffset, uint32_t index) {
  return readPointer<functorDescriptor>(self, tableOffset + index * wordSize);
}

}  // namespace shared

}  // namespace ZRK::RunTime::descriptors
