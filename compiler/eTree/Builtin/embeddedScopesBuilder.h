// The builder of the scopes no source file declares: the built-in class
// "_builtIn" with every built-in constant, domain, functor, predicate,
// fact operation and operator; its implementation, which states that the
// special predicates are implemented outside; the global class "_global";
// and the predefined object interface "object". It keeps the built-in
// declarations that other phases ask for by name, and answers the queries
// that recognise embedded scopes and built-in names.
//
// One builder per run, made in the context's arena and recorded in the
// context (eTreeContext::embeddedScopes) on first demand. Each built-in
// class it builds is a build of its own: the declarations other phases ask
// for, and the arithmetic operators, answer from the current (latest)
// build. The object interface and the root namespace are made once per run
// and shared. Everything the builder makes carries the predefined cursor.
//
// The built-in class is filled in three steps, in this order: its
// constants (builtInConstants.cpp), its domains with their functors
// (builtInDomains.cpp, inlineDomains.cpp), then its predicates, fact
// operations and operators (builtInPredicates.cpp). Target-dependent values
// (address sizes, native integers, platform constants, link names) follow
// the target of the compiler state while the class is built.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "compiler/eTree/Builtin/operationTable.h"
#include "compiler/eTree/eTree.h"
#include "platform/localTime.h"

namespace zrk::compiler {

struct eScope;
class attribute;
class eClassDeclaration;
class eClassImplementation;
class eInterfaceDefinition;

class embeddedScopesBuilder {
 public:
  // The local date and time of one reading of a clock.
  using clock = std::function<platform::CalendarTime()>;

  // The run's builder, made and recorded in the context on first demand;
  // it reads the machine's local time until another clock is set.
  static embeddedScopesBuilder& _ofRun(eTreeContext& ctx);
  // The run's builder once it has built a built-in class; before that the
  // run time's error of a single fact without value (329).
  static embeddedScopesBuilder& of(eTreeContext& ctx);

  explicit embeddedScopesBuilder(eTreeContext& ctx);

  // The clock the date and time constants read, once per built-in class.
  void setClock(clock reading) { clock_ = std::move(reading); }

  // --- The embedded scopes ---

  // A new built-in class declaration ("_builtIn"), filled: constants,
  // domains with their functors, predicates, fact operations and
  // operators, in this order. It becomes the current build.
  eClassDeclaration& mk_BuiltinClassDeclaration();
  // Starts a build on the given class declaration and declares its domains
  // only (the types the type toolbox asks for).
  static embeddedScopesBuilder& addBuiltInTypes(eTreeContext& ctx, eScope& builtInClass);

  // The built-in class implementation and its external predicate
  // resolutions, one per special predicate's key, in their fixed order
  // (the scope holds no resolutions yet: they come with it).
  struct builtInImplementation {
    eClassImplementation& scope;
    List<const eResolution*> resolutions;
  };
  builtInImplementation mk_BuiltinClassImplementation();
  // A new, empty global class declaration ("_global").
  eClassDeclaration& mk_GlobalClassDeclaration();
  // A new, empty global class implementation ("_global", in the root
  // namespace), declared at the cursor: the holder of the goal's clauses.
  eClassImplementation& mk_GlobalClassImplementation(const syntax::cursor& at);
  // The predefined object interface, made on the first call and then the
  // same for the rest of the run.
  eInterfaceDefinition& mk_ObjectInterfaceDefinition();
  // The interface mk_ObjectInterfaceDefinition made; before that the run
  // time's error of a single fact without value (329).
  eInterfaceDefinition& getObjectInterface() const;
  // The root namespace: the one name whose key and text are "\", the same
  // list for the whole run.
  List<const eNamespaceName*> rootNamespace();

  // --- Queries on scopes and names (names only: a user scope named
  // "object" is taken for the predefined interface) ---
  static bool isBuiltInClassDeclaration(const eScope& scope);
  static bool isGlobalClassDeclaration(const eScope& scope);
  static bool isEmbeddedScope(const eScope& scope);
  static bool isPredefinedObjectInterface(const eScope& scope);
  static bool isEmbeddedScopeOrPredefinedObjectInterface(const eScope& scope);
  static bool isNameOfEmbeddedScope(Symbol name);
  // One of the 19 keys of the built-in domains a construction interface
  // may not be named after (keys, not texts: "compareresult").
  static bool isBuiltinDomainName(Symbol name);
  static Symbol getPredefinedObjectInterfaceName() { return intern(u"object"); }

  // The member belongs to a built-in class and is not a compound domain:
  // the constants, base domains, functors and predicates.
  static bool isBasicBuiltin(const eMemberInfo& member);
  // The homogeneous arithmetic overload of the current build for the
  // operator, arity and operand type (a type name, by its key): "+"/2 on
  // "integer" is integer addition. Null (fails) for other types, for
  // comparisons and for mixed overloads.
  const eMemberDeclaration* tryGetValidArithmeticOperator(Symbol name, int32_t arity,
                                                          const eTypeExpression* operandType) const;

  // --- The declarations other phases ask for by name (current build) ---
  enum class slot : uint8_t {
    integer,
    unsigned32,
    integerNative,
    unsignedNative,
    byte,
    real,
    real32,
    string,
    symbol,
    symbolString,
    string8,
    character,
    binary,
    binaryNonAtomic,
    pointer,
    handle,
    factDb,
    ellipsis,
    integerUnsignedLiteral,
    integerUnsigned64Literal,
    integer64,
    unsigned64,
    any,
    boolean,
    compareResult,
    list,
    nilFunctor,
    inline1,
    emptyTypeLib,
    unify,
    mustUnify,
    comparePredicate,
    createMonitor,
    createEntryGuard,
    enterMonitor,
    enterGuardedMonitor,
    leaveMonitor,
    closeMonitorOrGuard,
    setSignaled,
    count
  };
  const eMemberDeclaration* declaration(slot which) const { return current_.slots[static_cast<int>(which)]; }

  const eMemberDeclaration* integerDeclaration() const { return declaration(slot::integer); }
  const eMemberDeclaration* unsignedDeclaration() const { return declaration(slot::unsigned32); }
  const eMemberDeclaration* integerNativeDeclaration() const { return declaration(slot::integerNative); }
  const eMemberDeclaration* unsignedNativeDeclaration() const { return declaration(slot::unsignedNative); }
  const eMemberDeclaration* byteDeclaration() const { return declaration(slot::byte); }
  const eMemberDeclaration* realDeclaration() const { return declaration(slot::real); }
  const eMemberDeclaration* real32Declaration() const { return declaration(slot::real32); }
  const eMemberDeclaration* stringDeclaration() const { return declaration(slot::string); }
  const eMemberDeclaration* symbolDeclaration() const { return declaration(slot::symbol); }
  const eMemberDeclaration* symbolStringDeclaration() const { return declaration(slot::symbolString); }
  const eMemberDeclaration* string8Declaration() const { return declaration(slot::string8); }
  const eMemberDeclaration* characterDeclaration() const { return declaration(slot::character); }
  const eMemberDeclaration* binaryDeclaration() const { return declaration(slot::binary); }
  const eMemberDeclaration* binaryNonAtomicDeclaration() const { return declaration(slot::binaryNonAtomic); }
  const eMemberDeclaration* pointerDeclaration() const { return declaration(slot::pointer); }
  const eMemberDeclaration* handleDeclaration() const { return declaration(slot::handle); }
  const eMemberDeclaration* factDbDeclaration() const { return declaration(slot::factDb); }
  const eMemberDeclaration* ellipsisDeclaration() const { return declaration(slot::ellipsis); }
  const eMemberDeclaration* integerUnsignedLiteralDeclaration() const {
    return declaration(slot::integerUnsignedLiteral);
  }
  const eMemberDeclaration* integerUnsigned64LiteralDeclaration() const {
    return declaration(slot::integerUnsigned64Literal);
  }
  const eMemberDeclaration* integer64Declaration() const { return declaration(slot::integer64); }
  const eMemberDeclaration* unsigned64Declaration() const { return declaration(slot::unsigned64); }
  // The universal type "any": declared, but no phase asks for it by name;
  // the type toolbox's tests reach it here.
  const eMemberDeclaration* anyDeclaration() const { return declaration(slot::any); }
  const eMemberDeclaration* booleanDeclaration() const { return declaration(slot::boolean); }
  const eMemberDeclaration* compareResultDeclaration() const { return declaration(slot::compareResult); }
  const eMemberDeclaration* listDeclaration() const { return declaration(slot::list); }
  const eMemberDeclaration* nilFunctorDeclaration() const { return declaration(slot::nilFunctor); }
  const eMemberDeclaration* getBuiltinDomain_emptyTypeLib() const { return declaration(slot::emptyTypeLib); }
  const eMemberDeclaration* comparePredicateDeclaration() const { return declaration(slot::comparePredicate); }
  const eMemberDeclaration* createMonitorPredicateDeclaration() const { return declaration(slot::createMonitor); }
  const eMemberDeclaration* createEntryGuardPredicateDeclaration() const {
    return declaration(slot::createEntryGuard);
  }
  const eMemberDeclaration* enterMonitorPredicateDeclaration() const { return declaration(slot::enterMonitor); }
  const eMemberDeclaration* enterGuardedMonitorPredicateDeclaration() const {
    return declaration(slot::enterGuardedMonitor);
  }
  const eMemberDeclaration* leaveMonitorPredicateDeclaration() const { return declaration(slot::leaveMonitor); }
  const eMemberDeclaration* closeMonitorOrGuardPredicateDeclaration() const {
    return declaration(slot::closeMonitorOrGuard);
  }
  const eMemberDeclaration* setSignaledPredicateDeclaration() const { return declaration(slot::setSignaled); }

  // The reference to the unification predicate a unify term stands for:
  // "must_unify$" for a must-unify term, else "unify$", bound to the
  // declaration of the current build and typed with its type.
  const eTerm* mk_unifyPredicate(eUnifyTermInfo& unify);
  // The value "no type library": a type-library term of the empty type
  // library domain at the cursor.
  const eTerm* getBuiltinValue_emptyTypeLib(const syntax::cursor& c);

  // The inline domain of the size in type elements (1 when none is given):
  // the built-in "$inline_1" for size 1; otherwise "$inline_<n>" of the
  // scope, made there on the first request.
  const eMemberDeclaration* _findOrCreate_inlineDomain(eScope& scope, std::optional<uint32_t> size);
  // The same for the built-in class of the current build.
  const eMemberDeclaration* _findOrCreate_inlineDomain(eTreeContext& ctx, std::optional<uint32_t> size);

  // One entry per homogeneous arithmetic overload of a build, in
  // declaration order.
  struct operatorEntry {
    Symbol name;
    int32_t arity;
    Symbol typeKey;
    const eMemberDeclaration* declaration;
  };
  std::span<const operatorEntry> operatorDeclarations() const { return current_.operators; }

  // --- Small builders shared by the filling steps ---
  // A type name of a built-in type by key and text, not yet bound.
  const eTypeExpression* mk_BuiltInTypeName(std::u16string_view key, std::u16string_view text);
  // A new local type variable of the name (its key the lower-case name).
  const eTypeVariable* mk_localTypeVariable(std::u16string_view name);
  const eTypeExpression* mk_localTypeVariable_expr(std::u16string_view name);
  const eTypeExpression* mk_typeLibrary(std::u16string_view name);
  // A procedure functor of the language's own convention with an any-flow
  // pattern, named name (key and text), added to the scope.
  const eMemberDeclaration* mk_functor(eScope& scope, std::u16string_view name,
                                       List<const eTypeExpression*> arguments, const eTypeExpression* result);

 private:
  struct build {
    eScope* builtInClass = nullptr;
    std::array<const eMemberDeclaration*, static_cast<int>(slot::count)> slots{};
    const eTypeExpression* unifyType = nullptr;
    const eTypeExpression* mustUnifyType = nullptr;
    std::vector<operatorEntry> operators;
  };

  void startBuild(eScope& builtInClass);
  void set(slot which, const eMemberDeclaration* declaration) { current_.slots[static_cast<int>(which)] = declaration; }
  // The name of an embedded scope: in the root namespace, its key the
  // text folded to lower case.
  const eScopeExpr* scopeName(std::u16string_view text);
  eClassDeclaration& newClassDeclaration(std::u16string_view text);
  // Files the member in the scope: in the record of its members in
  // insertion order and, for a scope object, in its names table.
  static void file(eScope& scope, const eMemberDeclaration* member);

  // builtInConstants.cpp
  void addBuiltInConstants(eScope& scope);
  void addConstant(std::u16string_view key, std::u16string_view text, const eTypeExpression* type,
                   const eTerm* value, eScope& scope, bool internal);
  void add_IntegralConstant(std::u16string_view key, std::u16string_view text, basicTypes::compileTimeInt_ex value,
                            eScope& scope);
  void add_StringConstant(std::u16string_view key, std::u16string_view text, std::u16string_view value,
                          eScope& scope);
  const eTerm* mk_NativeIntegralConstantTerm(std::u16string_view name);
  const eTerm* mk_uncheckedConversion(std::u16string_view reference, std::u16string_view typeKey);

  // builtInDomains.cpp
  void addBuiltInTypes(eScope& scope);
  void addListDomain(eScope& scope);
  void addEmptyTypeLib(eScope& scope);
  void addEnumeration(eScope& scope, std::u16string_view key, std::u16string_view text,
                      std::initializer_list<std::u16string_view> functors, slot which);
  void addInternalFactDBDomain(const eTypeExpression* argument, const eTypeName* name, eScope& scope);
  const eMemberDeclaration* addCompoundDomain(eScope& scope, int32_t arity, std::u16string_view key,
                                              std::u16string_view text,
                                              std::initializer_list<const eMemberDeclaration*> functors,
                                              List<const eTypeVariable*> parameters,
                                              List<attribute*> attributes = {});

  // inlineDomains.cpp
  const eMemberDeclaration* createInlineDomain(eScope& scope, uint32_t size);

  // builtInPredicates.cpp
  void addBuiltInPredicates(eScope& scope);
  void add_factOpDecl(eScope& scope);
  void addOperation(eScope& scope, const operation& op);
  void maybeAddToOperatorDeclarations(const operation& op, const eMemberDeclaration* declaration);
  const eTypeExpression* mk_FormalArgument(const operationArgument& argument);
  const eMemberDeclaration* addSpeciallyHandledPredicateDecl(eScope& scope, std::u16string_view key,
                                                             std::u16string_view text, int32_t arity,
                                                             const eTypeExpression* type, std::string_view linkName,
                                                             basicTypes::specialPredicates code);
  const eMemberDeclaration* addPredicateDecl(eScope& scope, std::u16string_view key, std::u16string_view text,
                                             int32_t arity, const eTypeExpression* type, std::string_view linkName);
  const eMemberDeclaration* addReservedTerm(eScope& scope, std::u16string_view key, std::u16string_view text,
                                            predicateMode mode, const eTypeExpression* argument);
  void mk_LinkNameIfAny_AndSet(ePredicateInfo& info, std::string_view linkName);
  void add_specialPredicates(eScope& scope);
  void add_monitorPredicates(eScope& scope);
  void add_ellipsisPredicates(eScope& scope);
  void add_operatorInAndSupportPredicateDeclAll(eScope& scope);
  const eTypeExpression* mk_listOf(const eTypeExpression* element);
  List<const eTypeExpression*> types(std::initializer_list<const eTypeExpression*> list);

  eTreeContext& ctx_;
  const syntax::cursor& theCursor_;
  clock clock_;
  build current_;
  bool hasBuild_ = false;
  eInterfaceDefinition* objectScope_ = nullptr;
  List<const eNamespaceName*> rootNamespace_{};
  bool hasRootNamespace_ = false;
};

}  // namespace zrk::compiler
