// Deep copies of terms and of the pieces terms are made of: every record
// is rebuilt and most information objects are made anew, so that what a
// later phase sets on the copy never shows in the input. Names, strings,
// literal values, the types held inside terms and scope objects stay
// shared. No copy changes its input or keeps a table of what it copied:
// a variable occurrence copied keeps its variable record, so the copy
// denotes the same clause variables.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// ctm_full: information objects with all their attributes;
// ctm_withoutTypeInfo: the ones that carry a type (term, named-term,
// application, conversion and anonymous-predicate information) without
// it, so that type analysis types the copy afresh.
enum class copyTermMode : uint8_t { ctm_full = 1, ctm_withoutTypeInfo };

// What a term copy puts where a termReference stood, given that whole term.
using copyTR_function = const eTerm* (*)(eTreeContext& ctx, const eTerm* reference, copyTermMode mode);

const eTerm* copyTerm(eTreeContext& ctx, const eTerm* term);
const eTerm* copyTerm_withoutTypeInfo(eTreeContext& ctx, const eTerm* term);
// Term references stay shared (those inside predicate and binary literals
// excepted, which are copied).
const eTerm* copyTerm_withoutTermReferences(eTreeContext& ctx, const eTerm* term);
List<const eTerm*> copyTerm_list(eTreeContext& ctx, List<const eTerm*> terms);
const eLocation* copyLocation(eTreeContext& ctx, const eLocation* location);
const eLiteral* copyLiteral(eTreeContext& ctx, const eLiteral* literal);
const eFunctor* copyFunctor(eTreeContext& ctx, const eFunctor* functor);

const eTerm* copyTerm_internal(eTreeContext& ctx, const eTerm* term, copyTR_function handler, copyTermMode mode);
List<const eTerm*> copyTerm_list_internal(eTreeContext& ctx, List<const eTerm*> terms, copyTR_function handler,
                                          copyTermMode mode);
// The standard handler: the referenced term copied and held by a new
// reference; any other term is an internal error.
const eTerm* copy_TR_internal(eTreeContext& ctx, const eTerm* reference, copyTermMode mode);
const eLocation* copyLocation_internal(eTreeContext& ctx, const eLocation* location, copyTermMode mode);
const eLiteral* copyLiteral_internal(eTreeContext& ctx, const eLiteral* literal, copyTermMode mode);
const eFunctor* copyFunctor_internal(eTreeContext& ctx, const eFunctor* functor, copyTermMode mode);
const eSelector* copySelector(eTreeContext& ctx, const eSelector* selector, copyTermMode mode);
eNamedTermInfo* copyNamedTermInfo(eTreeContext& ctx, const eNamedTermInfo& info, copyTermMode mode);
eTermInfo* copyTermInfo(eTreeContext& ctx, const eTermInfo& info, copyTermMode mode);

}  // namespace zrk::compiler::eTools
