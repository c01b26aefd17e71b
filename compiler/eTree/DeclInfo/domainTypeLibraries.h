// What code generation needs of a domain beyond its layout: its link name
// (made once for the run), the symbol of its type library (one per source
// file), which domain owns the type library its uses refer to, whether it
// gets a run-time type descriptor of its own or shares its base domain's,
// and the type-library indexes of a generic domain's type parameters
// (1, 2, 3 ... in the order they are first added).
//
// The three literal domains that exist only at compile time stand for the
// built-in unsigned, unsigned64 and string domains and answer as those.
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class referedEntity;

// The base domain of the built-in domain a compile-time literal domain
// stands for; any other name is the internal error "Illegal usage of
// compile-time type '%s::%s (%s)'".
eDomainInfo& _getDomainInfo_ifCompileTimeType(eDomainInfo& domain);

// "<link name>$type_library$", made on the first request of each source
// file.
referedEntity* _gen_GetTypeLibraryReferedEntity(eDomainInfo& domain);
// The type-library symbol of the owner (a union's own).
referedEntity* _gen_GetTypeLibraryReferedEntityEx(eDomainInfo& domain);
// The domain's member symbol, named by its link name.
referedEntity* _gen_GetTypeDescriptorReferedEntity(eDomainInfo& domain);

// A union owns its type library; otherwise the base domain does, unless a
// debug writer or presenter makes the domain keep a descriptor of its own
// that describes the base's type.
eDomainInfo& _gen_GetTypeLibraryOwner(eDomainInfo& domain);
// The domain whose type library can be made as constant data: a union
// itself, else the owner when the base domain has no type parameters or
// is a predicate domain; null (fails) otherwise.
eDomainInfo* _gen_NeedsStaticTypeLibraryCreation(eDomainInfo& domain);
// A union, or a domain whose type (synonyms unfolded) is a compound type.
bool gen_hasFunctorTypeLibrary(eDomainInfo& domain);

// Whether the domain gets a run-time type descriptor of its own: empty
// (fails) when not; null when it describes its own type; the base domain
// whose type it describes otherwise.
std::optional<eDomainInfo*> _gen_hasRuntimeTypeDescriptor(eDomainInfo& domain);
// The base is another domain and the domain has a debug writer or a
// presenter.
bool isDomainWithObligatoryRuntimeRepresentationByAttributes(const eDomainInfo& domain, const eDomainInfo& base);
// Predicate, integral, float, compound, built-in and object types.
bool gen_typeRequiresRuntimeDescriptor(const eTypeExpression* type);

// Adds the parameter unless the same one (symbol and prefix flag) is
// there; an anonymous one is the internal error "Anonymous type variable
// not allowed".
void addParameter(eDomainInfo& domain, const eTypeVariable* parameter);
void addParameter_list(eDomainInfo& domain, List<const eTypeVariable*> parameters);
// Internal error "'%s' is not a bound type variable" for a parameter never
// added.
uint32_t _getTypeLibraryIndex(eDomainInfo& domain, const eTypeVariable* parameter);
List<const eTypeVariable*> _getTypeParameterList(eDomainInfo& domain);
// The parameters whose prefix flag is false.
List<const eTypeVariable*> _getLocalTypeParameterList(eDomainInfo& domain);

// An object fact database of a generic class whose facts mention the
// class's type parameters: those parameters as type arguments (each
// boxed). Empty (fails) for any other domain, and while its owner is no
// scope object (the placeholder record has no parameters as types).
std::optional<List<const eTypeExpression*>> _check_ifFactDbDependsOnGenericTypes(eDomainInfo& domain);
// Every element is a functor, and one of them has a type that mentions a
// type parameter of the generic class.
bool factsDependOnGenericParameters(eTreeContext& ctx, List<const eMemberDeclaration*> facts);

}  // namespace zrk::compiler
