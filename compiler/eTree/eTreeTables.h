// The semantic tree's domains as tables: one table per domain, expanded by
// eTree.h into the node types, the makers, the dispatch and the names, and
// by eTreeDump.cpp and eTreeEquality.cpp into the text form and the
// structural equality. Change a domain here and every expansion follows.
//
// A domain with alternatives is a table ZRK_ETREE_<NAME>(A, F, D) listing
// A(D, alternative, fields) in declaration order (the order term
// comparison, the traversals and the text form follow); a record is a
// table of the same shape with its one functor. Each field is F(name,
// type). The first field of an alternative headed by an information object
// is `info`. Types: `const X*` a node of domain X; `List<const X*>` a list;
// `std::optional<...>` an optional list or node; information objects and
// other objects by mutable pointer; texts as views into the tree's arena.
//
// Field names follow the domains' own names, except where C++ needs
// another spelling: `else_`, `template_`, `namespace_`, `float_`; fields
// that would share their alternative's name are called `value`;
// factOperation's kind is `operationKind`, a resolution's
// predicate-or-function kind `predicateOrFunction`, a built-in type's
// minOrMax attribute `minOrMaxValue`.
#pragma once

// --- Terms ---------------------------------------------------------------

#define ZRK_ETREE_ETERM(A, F, D)                                                                             \
  A(D, failTerm, F(info, eBaseTermInfo*))                                                                   \
  A(D, succeedTerm, F(info, eBaseTermInfo*))                                                                \
  A(D, cutTerm, F(info, eBaseTermInfo*))                                                                    \
  A(D, erroneousValue, F(info, eBaseInfo*))                                                                 \
  A(D, typeExpressionTerm, F(info, eBaseInfo*) F(type, const eTypeExpression*))                             \
  A(D, literalMatch, F(info, eUnifyTermInfo*) F(location, const eLocation*) F(literal, const eLiteral*))     \
  A(D, commonCase,                                                                                          \
    F(info, eBaseInfo*) F(location, const eLocation*) F(cases, List<const eCaseMatch*>)                     \
        F(otherwise, const eTerm*))                                                                         \
  A(D, functorMatch, F(info, eUnifyTermInfo*) F(location, const eLocation*) F(functor, const eFunctor*))     \
  A(D, bind, F(info, eBaseInfo*) F(location, const eLocation*) F(value, const eTerm*))                       \
  A(D, unify, F(info, eUnifyTermInfo*) F(left, const eTerm*) F(right, const eTerm*))                        \
  A(D, cutScope, F(info, eFormulaInfo*) F(body, const eTerm*))                                              \
  A(D, andTerm, F(info, eFormulaInfo*) F(first, const eTerm*) F(second, const eTerm*))                      \
  A(D, orTerm, F(info, eFormulaInfo*) F(first, const eTerm*) F(second, const eTerm*))                       \
  A(D, notTerm, F(info, eFormulaInfo*) F(goal, const eTerm*))                                               \
  A(D, ifThenElseTerm,                                                                                      \
    F(info, eFormulaInfo*) F(condition, const eTerm*) F(then, const eTerm*) F(else_, const eTerm*))         \
  A(D, foreachTerm, F(info, eFormulaInfo*) F(generator, const eTerm*) F(body, const eTerm*))                \
  A(D, hasDomainTerm, F(info, eFormulaInfo*) F(type, const eTypeExpression*) F(term, const eTerm*))         \
  A(D, trapTerm,                                                                                            \
    F(info, eFormulaInfo*) F(body, const eTerm*) F(catchLocation, const eLocation*) F(handler, const eTerm*)) \
  A(D, finallyTerm, F(info, eFormulaInfo*) F(body, const eTerm*) F(finally, const eTerm*))                  \
  A(D, location, F(info, eTermInfo*) F(value, const eLocation*))                                            \
  A(D, namedTerm, F(info, eTermInfo*) F(scope, const eScopeExprOpt*) F(selector, const eSelector*))         \
  A(D, objectSelectorApplication, F(info, eTermInfo*) F(object, const eTerm*) F(selector, const eSelector*)) \
  A(D, termApplication,                                                                                     \
    F(info, eApplicationInfo*) F(function, const eTerm*) F(arguments, List<const eTerm*>))                  \
  A(D, box, F(info, eTermInfo*) F(value, const eTerm*))                                                     \
  A(D, unbox, F(info, eTermInfo*) F(value, const eTerm*))                                                   \
  A(D, typeLib, F(info, eTermInfo*) F(type, const eTypeName*) F(arguments, List<const eTerm*>))             \
  A(D, factOperation,                                                                                       \
    F(info, eTermInfo*) F(fact, const eTerm*) F(factLocation, const eFactLocation*)                         \
        F(continuation, const eTerm*) F(operationKind, eFactOperationKind))                                 \
  A(D, childThis, F(info, eTermInfo*) F(location, const eLocation*))                                        \
  A(D, findallOperation, F(info, eTermInfo*) F(template_, const eTerm*) F(goal, const eTerm*))              \
  A(D, toBooleanOperation, F(info, eTermInfo*) F(goal, const eTerm*))                                       \
  A(D, constant, F(info, eTermInfo*) F(literal, const eLiteral*))                                           \
  A(D, boundnessOperation,                                                                                  \
    F(info, eBoundnessInfo*) F(variable, eVariableInfo*) F(symbol, Symbol) F(string, std::u16string_view))  \
  A(D, conversionOperation, F(info, eConversionInfo*) F(type, const eTypeExpression*) F(term, const eTerm*)) \
  A(D, termReference, F(info, eTermReferenceInfo*))                                                         \
  A(D, anonymousPredicateTerm,                                                                              \
    F(info, eAnonymousPredicateTermInfo*) F(arguments, std::optional<List<const eTerm*>>)                   \
        F(result, const eTerm*) F(body, const eTerm*))                                                      \
  A(D, noTerm, )

#define ZRK_ETREE_ELOCATION(A, F, D)                                                                         \
  A(D, anonymous, F(info, eVariableInfo*))                                                                  \
  A(D, ellipsis, F(info, eVariableInfo*))                                                                   \
  A(D, variableName, F(info, eVariableInfo*) F(symbol, Symbol) F(string, std::u16string_view))              \
  A(D, functorComponent,                                                                                    \
    F(info, eVariableInfo*) F(base, const eLocation*) F(functor, const eFunctor*) F(index, uint32_t))       \
  A(D, argument, F(info, eVariableInfo*) F(index, int32_t))                                                 \
  A(D, resultLocation, F(info, eVariableInfo*))

#define ZRK_ETREE_ELITERAL(A, F, D)                                                   \
  A(D, predicate, F(object, const eTerm*) F(selector, const eSelector*))             \
  A(D, integral, F(value, basicTypes::compileTimeInt_ex))                            \
  A(D, float_, F(value, double))                                                     \
  A(D, character, F(value, char16_t))                                                \
  A(D, string, F(value, std::u16string_view))                                        \
  A(D, binary, F(elements, List<const eTerm*>))                                      \
  A(D, nativeBinary, F(value, binaryValue))

#define ZRK_ETREE_ESELECTOR(A, F, D) \
  A(D, selector, F(info, eNamedTermInfo*) F(symbol, Symbol) F(string, std::u16string_view))

#define ZRK_ETREE_EFUNCTOR(A, F, D) \
  A(D, functor, F(info, eNamedTermInfo*) F(symbol, Symbol) F(string, std::u16string_view))

#define ZRK_ETREE_EMATCH(A, F, D)                     \
  A(D, matchLiteral, F(literal, const eLiteral*))    \
  A(D, matchFunctor, F(functor, const eFunctor*))

#define ZRK_ETREE_ECASEMATCH(A, F, D) A(D, caseMatch, F(match, const eMatch*) F(term, const eTerm*))

#define ZRK_ETREE_EFACTLOCATION(A, F, D)      \
  A(D, location, F(value, const eLocation*)) \
  A(D, noLocation, )

// --- Types, flows and binding states --------------------------------------

#define ZRK_ETREE_ETYPEEXPRESSION(A, F, D)                                                                   \
  A(D, formallyNamedType, F(type, const eTypeExpression*) F(name, std::u16string_view))                     \
  A(D, typeName, F(name, const eTypeName*))                                                                 \
  A(D, typeVariable, F(variable, const eTypeVariable*))                                                     \
  A(D, typeMetaVariable, F(info, eTypeMetaVariableInfo*) F(name, std::u16string_view) F(serial, uint32_t))  \
  A(D, typeApplication, F(name, const eTypeName*) F(arguments, List<const eTypeExpression*>))               \
  A(D, arrowType,                                                                                           \
    F(info, eArrowTypeInfo*) F(arguments, eTypeExpressionList*) F(ellipsis, const eEllipsisType*)           \
        F(result, const eTypeExpression*) F(flows, const eFlowPattern*))                                    \
  A(D, integralType,                                                                                        \
    F(info, eIntegralTypeInfo*) F(base, std::optional<const eTypeName*>) F(range, const eRange*)            \
        F(size, const eTerm*))                                                                              \
  A(D, floatType,                                                                                           \
    F(info, eFloatTypeInfo*) F(base, std::optional<const eTypeName*>) F(range, const eRange*)               \
        F(digits, const eTerm*))                                                                            \
  A(D, compoundType, F(functors, List<const eMemberDeclaration*>) F(alignment, const eTerm*))               \
  A(D, builtInType, F(attributes, const eTypeAttributes*))                                                  \
  A(D, boxType, F(type, const eTypeExpression*))                                                            \
  A(D, typeLibType, F(type, const eTypeExpression*))                                                        \
  A(D, objectType, F(scope, const eScope*) F(arguments, List<const eTypeExpression*>))                      \
  A(D, noTypeExpression, )

#define ZRK_ETREE_ETYPENAME(A, F, D) \
  A(D, name, F(info, eTypeNameInfo*) F(scope, const eScopeExprOpt*) F(symbol, Symbol) F(string, std::u16string_view))

#define ZRK_ETREE_ETYPEVARIABLE(A, F, D)                                                                 \
  A(D, name, F(info, eTypeVariableInfo*) F(symbol, Symbol) F(string, std::u16string_view) F(prefixed, bool)) \
  A(D, anonymous, F(info, eAnonymousTypeVariableInfo*))

#define ZRK_ETREE_ERANGE(A, F, D) A(D, range, F(low, const eTerm*) F(high, const eTerm*))

#define ZRK_ETREE_ETYPEATTRIBUTES(A, F, D)                                                                 \
  A(D, typeAttributes,                                                                                    \
    F(minOrMaxValue, minOrMax) F(base, const eTypeExpression*) F(unification, basicTypes::unifyOperationKind) \
        F(sizeInMemory, uint32_t) F(sizeOnStack, uint32_t) F(kind, typeKind))

#define ZRK_ETREE_EELLIPSISTYPE(A, F, D)  \
  A(D, ellipsis, F(info, eBaseInfo*))    \
  A(D, noEllipsis, )

#define ZRK_ETREE_EFLOW(A, F, D)                                                               \
  A(D, input, F(info, eFlowInfo*))                                                            \
  A(D, output, F(info, eFlowInfo*))                                                           \
  A(D, compound, F(info, eBaseInfo*) F(functor, const eFunctor*) F(arguments, List<const eFlow*>))

#define ZRK_ETREE_EFLOWPATTERN(A, F, D)                \
  A(D, allIn, F(cursor, syntax::cursor))              \
  A(D, anyFlowPattern, F(info, eAnyflowInfo*))        \
  A(D, flowPattern, F(flows, List<const eFlow*>))     \
  A(D, flowPatternWithEllipsis, F(flows, List<const eFlow*>))

#define ZRK_ETREE_EBINDINGSTATE(A, F, D)                                                  \
  A(D, compoundBS, F(functor, const eFunctor*) F(components, List<const eBindingState*>)) \
  A(D, freeBS, )                                                                         \
  A(D, boundBS, )                                                                        \
  A(D, mixedBS, )

// --- Clauses and declarations ---------------------------------------------

#define ZRK_ETREE_ECLAUSE(A, F, D)                                                                     \
  A(D, clause,                                                                                        \
    F(info, eClauseInfo*) F(name, const eClauseName*) F(head, List<const eTerm*>) F(result, const eTerm*) \
        F(body, const eTerm*))

#define ZRK_ETREE_ECLAUSENAME(A, F, D) \
  A(D, clauseName, F(info, eBaseInfo*) F(symbol, Symbol) F(string, std::u16string_view))

#define ZRK_ETREE_EMEMBERDECLARATION(A, F, D)                                     \
  A(D, constant, F(info, eConstantInfo*))                                        \
  A(D, predicate, F(info, ePredicateInfo*))                                      \
  A(D, constructor, F(info, ePredicateInfo*))                                    \
  A(D, fact, F(info, eFactInfo*))                                                \
  A(D, factVariable, F(info, eFactInfo*))                                        \
  A(D, functor, F(info, eFunctorInfo*))                                          \
  A(D, domain, F(info, eDomainInfo*) F(parameters, List<const eTypeVariable*>))  \
  A(D, reservedTerm, F(info, eReservedTermInfo*))                                \
  A(D, property, F(info, ePropertyInfo*))

#define ZRK_ETREE_ESCOPEEXPR(A, F, D)                                                                      \
  A(D, scopeApplication,                                                                                  \
    F(info, eScopeInfo*) F(namespace_, List<const eNamespaceName*>) F(symbol, Symbol)                     \
        F(string, std::u16string_view) F(arguments, List<const eTypeExpression*>))

#define ZRK_ETREE_ESCOPEEXPROPT(A, F, D)  \
  A(D, scope, F(value, const eScopeExpr*)) \
  A(D, noScope, )

#define ZRK_ETREE_ENAMESPACENAME(A, F, D) \
  A(D, namespaceName, F(cursor, syntax::cursor) F(symbol, Symbol) F(string, std::u16string_view))

#define ZRK_ETREE_CLASSKIND(A, F, D)                        \
  A(D, objectClass, F(constructionInterface, const eScope*)) \
  A(D, moduleClass, )

#define ZRK_ETREE_EPREDICATERESOLUTION(A, F, D)                                                     \
  A(D, predicateResolution,                                                                        \
    F(info, eBaseInfo*) F(symbol, Symbol) F(string, std::u16string_view)                           \
        F(properties, const ePredicateResolutionProperties*))

#define ZRK_ETREE_EPREDICATERESOLUTIONPROPERTIES(A, F, D)                                             \
  A(D, predicateResolutionProperties,                                                                \
    F(predicateOrFunction, basicTypes::predicateOrFunction) F(arity, int32_t) F(ellipsis, eEllipsis)) \
  A(D, noPredicateResolutionProperties, )

#define ZRK_ETREE_ERESOLUTION(A, F, D)                                                                      \
  A(D, interfaceResolution, F(interface, const eScopeExpr*) F(from, const eScopeExpr*))                   \
  A(D, externalPredicateResolution, F(predicate, const ePredicateResolution*))                             \
  A(D, externalFromPredicateResolution, F(predicate, const ePredicateResolution*) F(library, const eTerm*)) \
  A(D, fromScopePredicateResolution, F(predicate, const ePredicateResolution*) F(from, const eScopeExpr*))  \
  A(D, renamePredicateResolution,                                                                          \
    F(predicate, const ePredicateResolution*) F(from, const eScopeExpr*) F(name, Symbol))

#define ZRK_ETREE_EDELEGATION(A, F, D)                                                                     \
  A(D, interfaceDelegation, F(cursor, syntax::cursor) F(interface, const eScopeExpr*) F(to, const eTerm*)) \
  A(D, predicateDelegation,                                                                               \
    F(cursor, syntax::cursor) F(predicate, const ePredicateResolution*) F(to, const eTerm*))

#define ZRK_ETREE_EPREDICATESORPROPERTIESFROM(A, F, D)                                                     \
  A(D, predicatesFrom, F(interface, const eScopeExpr*) F(names, List<const ePredicateResolution*>))        \
  A(D, propertiesFrom, F(interface, const eScopeExpr*) F(names, List<const ePredicateResolution*>))

#define ZRK_ETREE_EARGUMENTLIBRARYDESCRIPTOR(A, F, D)                                                 \
  A(D, argN, F(n, uint32_t))                                                                         \
  A(D, typeLibrary, F(domain, eDomainInfo*))                                                         \
  A(D, constructLib, F(domain, eDomainInfo*) F(arguments, List<const eArgumentLibraryDescriptor*>))  \
  A(D, self, )

#define ZRK_ETREE_DECLSUBST(A, F, D) \
  A(D, declSubst, F(member, const eMemberDeclaration*) F(substitution, typeSubstitution*))

#define ZRK_ETREE_MEMBERANDTYPEINSTANCE(A, F, D)                                                         \
  A(D, memberAndTypeInstance,                                                                           \
    F(member, const eMemberDeclaration*) F(type, const eTypeExpression*)                                \
        F(arguments, List<const eTypeExpression*>) F(substitution, typeSubstitution*))

// --- The lists of domains -------------------------------------------------

// Domains with alternatives: X(domain, table).
#define ZRK_ETREE_UNIONS(X)                                                                               \
  X(eTerm, ZRK_ETREE_ETERM)                                                                               \
  X(eLocation, ZRK_ETREE_ELOCATION)                                                                       \
  X(eLiteral, ZRK_ETREE_ELITERAL)                                                                         \
  X(eMatch, ZRK_ETREE_EMATCH)                                                                             \
  X(eFactLocation, ZRK_ETREE_EFACTLOCATION)                                                               \
  X(eTypeExpression, ZRK_ETREE_ETYPEEXPRESSION)                                                           \
  X(eTypeVariable, ZRK_ETREE_ETYPEVARIABLE)                                                               \
  X(eEllipsisType, ZRK_ETREE_EELLIPSISTYPE)                                                               \
  X(eFlow, ZRK_ETREE_EFLOW)                                                                               \
  X(eFlowPattern, ZRK_ETREE_EFLOWPATTERN)                                                                 \
  X(eBindingState, ZRK_ETREE_EBINDINGSTATE)                                                               \
  X(eMemberDeclaration, ZRK_ETREE_EMEMBERDECLARATION)                                                     \
  X(eScopeExprOpt, ZRK_ETREE_ESCOPEEXPROPT)                                                               \
  X(classKind, ZRK_ETREE_CLASSKIND)                                                                       \
  X(ePredicateResolutionProperties, ZRK_ETREE_EPREDICATERESOLUTIONPROPERTIES)                             \
  X(eResolution, ZRK_ETREE_ERESOLUTION)                                                                   \
  X(eDelegation, ZRK_ETREE_EDELEGATION)                                                                   \
  X(ePredicatesOrPropertiesFrom, ZRK_ETREE_EPREDICATESORPROPERTIESFROM)                                   \
  X(eArgumentLibraryDescriptor, ZRK_ETREE_EARGUMENTLIBRARYDESCRIPTOR)

// Records (one functor each): X(domain, table).
#define ZRK_ETREE_RECORDS(X)                                   \
  X(eSelector, ZRK_ETREE_ESELECTOR)                            \
  X(eFunctor, ZRK_ETREE_EFUNCTOR)                              \
  X(eCaseMatch, ZRK_ETREE_ECASEMATCH)                          \
  X(eTypeName, ZRK_ETREE_ETYPENAME)                            \
  X(eRange, ZRK_ETREE_ERANGE)                                  \
  X(eTypeAttributes, ZRK_ETREE_ETYPEATTRIBUTES)                \
  X(eClause, ZRK_ETREE_ECLAUSE)                                \
  X(eClauseName, ZRK_ETREE_ECLAUSENAME)                        \
  X(eScopeExpr, ZRK_ETREE_ESCOPEEXPR)                          \
  X(eNamespaceName, ZRK_ETREE_ENAMESPACENAME)                  \
  X(ePredicateResolution, ZRK_ETREE_EPREDICATERESOLUTION)      \
  X(declSubst, ZRK_ETREE_DECLSUBST)                            \
  X(memberAndTypeInstance, ZRK_ETREE_MEMBERANDTYPEINSTANCE)

// Enumerations: X(domain, table), the table V(value) in declaration order.
#define ZRK_ETREE_EFACTOPERATIONKIND(V) \
  V(assertionA) V(assertionZ) V(factCall) V(retraction) V(retractionAll) V(checkErroneous)
#define ZRK_ETREE_EELLIPSIS(V) V(noEllipsis) V(ellipsis)
#define ZRK_ETREE_EMEMBERKIND(V) V(classMember) V(objectMember)
#define ZRK_ETREE_MINORMAX(V) V(min) V(max)

#define ZRK_ETREE_ENUMS(X)                                    \
  X(eFactOperationKind, ZRK_ETREE_EFACTOPERATIONKIND)         \
  X(eEllipsis, ZRK_ETREE_EELLIPSIS)                           \
  X(eMemberKind, ZRK_ETREE_EMEMBERKIND)                       \
  X(minOrMax, ZRK_ETREE_MINORMAX)
