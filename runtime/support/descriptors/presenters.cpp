#include "runtime/support/descriptors/presenters.h"

#include <string>

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/ownConventionCall.h"
#include "runtime/support/streams/languageObjectWrites.h"

namespace ZRK::RunTime::descriptors::presenters {
namespace {

#if defined(ZRK_X86)
#define ZRK_THISCALL __attribute__((thiscall))
#else
#define ZRK_THISCALL
#endif

using CRoutine = void (*)(const void* object, const void* outputObject);
using StandardRoutine = void(ZRK_STDCALL*)(const void* object, const void* outputObject);
using ThisCallRoutine = void(ZRK_THISCALL*)(const void* object, const void* outputObject);

// Writes "<NULL>" for a null address of a type whose values are addresses.
bool presentedNull(const typeLibrary* type, const void* outputObject, Term term) {
  if (term != 0 || !type->descriptor()->isPointerValue()) return false;
  writeStringThroughObject(outputObject, u"<NULL>");
  return true;
}

void present(const typeLibrary* type, const void* outputObject, Term term) {
  type->getPresenter()(type, outputObject, term);
}

// "(" each argument by its type's presenter, separated by "," ")".
void presentArguments(const functorDescriptor* functor, const typeLibrary* type, const void* outputObject, Term term) {
  writeStringThroughObject(outputObject, u"(");
  for (uint32_t i = 0, n = functor->arity(); i < n; ++i) {
    if (i > 0) writeStringThroughObject(outputObject, u",");
    present(functor->getArgumentTypeLibrary(type, i), outputObject, functor->getNthArgument(term, type, i));
  }
  writeStringThroughObject(outputObject, u")");
}

}  // namespace

void throughWriteTermToStream(const typeLibrary* type, const void* outputObject, Term term) {
  if (presentedNull(type, outputObject, term)) return;
  type->descriptor()->methods()->writeTermToStream(type->descriptor(), outputObject, type, term);
}

void any(const typeLibrary* type, const void* outputObject, Term term) {
  if (presentedNull(type, outputObject, term)) return;
  const auto* value = reinterpret_cast<const Term*>(term);
  const auto* valueType = reinterpret_cast<const typeLibrary*>(value[0]);
  writeStringThroughObject(outputObject, u"@any");
  writeStringThroughObject(outputObject, u"(");
  writePointerThroughObject(outputObject, valueType);
  writeStringThroughObject(outputObject, u",");
  present(valueType, outputObject, value[1]);
  writeStringThroughObject(outputObject, u")");
}

void withFunctors(const typeLibrary* type, const void* outputObject, Term term) {
  if (presentedNull(type, outputObject, term)) return;
  const functorDescriptor* functor = type->descriptor()->functorOfTerm(term);
  writeStringThroughObject(outputObject, functor->functorName());
  if (functor->arity() > 0)
    presentArguments(functor, type, outputObject, term);
  else if (type->descriptor()->typeKind() != static_cast<uint32_t>(TypeKind::compoundType))
    writeStringThroughObject(outputObject, u"()");
}

void packed(const typeLibrary* type, const void* outputObject, Term term) {
  if (presentedNull(type, outputObject, term)) return;
  const typeDescriptor* descriptor = type->descriptor();
  const functorDescriptor* cons = descriptor->functorAt(0);
  if (cons->functorName()[0] == u'|') {
    const typeLibrary* element = cons->getArgumentTypeLibrary(type, 0);
    writeStringThroughObject(outputObject, u"[");
    for (Term cell = term; cell != 1; cell = cons->getNthArgument(cell, type, 1)) {
      if (cell != term) writeStringThroughObject(outputObject, u",");
      present(element, outputObject, cons->getNthArgument(cell, type, 0));
    }
    writeStringThroughObject(outputObject, u"]");
    return;
  }
  const functorDescriptor* functor = descriptor->functorOfTerm(term);
  writeStringThroughObject(outputObject, functor->functorName());
  if (functor->arity() > 0) presentArguments(functor, type, outputObject, term);
}

void inlineBlock(const typeLibrary* type, const void* outputObject, Term term) {
  if (presentedNull(type, outputObject, term)) return;
  const typeLibrary* element = type->typeArgument(0);
  const typeDescriptor* elementDescriptor = element->descriptor();
  if (elementDescriptor->presenterField() != 0 ||
      elementDescriptor->typeKind() != static_cast<uint32_t>(TypeKind::pointerType)) {
    present(element, outputObject, term);
    return;
  }
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  const auto* bytes = reinterpret_cast<const uint8_t*>(term);
  std::u16string text;
  for (uint32_t i = 0, n = type->descriptor()->inlineElementCount(); i < n; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0xF];
  }
  writeStringThroughObject(outputObject, text.c_str());
}

void virtualPresenter(const typeLibrary* type, const void* outputObject, Term term) {
  Word field = type->descriptor()->presenterField();
  if (field == 0) ZRK::Kernel::InternalError(u"wrapVirtualPresenter: Presenter is not defined");
  const auto* object = reinterpret_cast<const void*>(term);
  const auto* methods = *static_cast<const uint8_t* const*>(object);
  auto* routine = const_cast<void*>(readPointer<void>(methods, field >> 4));
  switch (static_cast<CallingConvention>(field & 0xF)) {
    case CallingConvention::zarnik: {
      const uintptr_t words[] = {reinterpret_cast<uintptr_t>(object), reinterpret_cast<uintptr_t>(outputObject)};
      callOwnConvention(routine, words, 2);
      return;
    }
    case CallingConvention::c: reinterpret_cast<CRoutine>(routine)(object, outputObject); return;
    case CallingConvention::stdcall: reinterpret_cast<StandardRoutine>(routine)(object, outputObject); return;
    case CallingConvention::thiscall: reinterpret_cast<ThisCallRoutine>(routine)(object, outputObject); return;
    default: break;
  }
  ZRK::Kernel::InternalError(u"wrapVirtualPresenter: Unknown calling convention");
}

}  // namespace ZRK::RunTime::descriptors::presenters
