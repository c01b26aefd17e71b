// The browse items: what the browse database holds of a compiled program
// (scopes, predicates, functors, facts, domains, constants, clauses) as the
// development environment's browser and debugger see it.
//
// Every item is an itemInfo: a name, a cursor range in its source file, the
// scope it belongs to (a scope belongs to itself), the section of that scope
// it is listed in, and the attributes, name references and comments that
// follow its record. Each kind of item extends the interface with its own
// operations (debScopeInfo.h, debMemberInfo.h, debClauseInfo.h).
//
// Items are shared: whoever holds one keeps it, and what it owns, alive,
// also after the database has dropped it. A reference back to the owner (a
// member to its scope, a scope to itself, a functor to its domain) is weak,
// so that no cycle keeps a dropped load alive: a member kept after its
// scope was let go answers no scope, and what needs the scope's members
// then fails.
//
// Operation shapes: a test answers bool (false: it fails); an operation
// whose name begins with "try" or "_try" answers its result or nothing (a
// null pointer, an empty optional); an "_nd" operation answers its results,
// in the stated order, as a list taken when it is called.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symbolAtlas/browseCommonTypes.h"

namespace zrk {

class itemInfo;
class debScopeInfo;
class debPredicateInfo;
class debFunctorInfo;
class debFactInfo;
class debDomainInfo;
class debConstantInfo;
class debClauseInfo;

// The bits of predBits that items test.
namespace predicateBits {
inline constexpr browseCommonTypes::predBits object = 0x01;
inline constexpr browseCommonTypes::predBits constructor = 0x02;
inline constexpr browseCommonTypes::predBits local = 0x04;
inline constexpr browseCommonTypes::predBits ellipsis = 0x08;
// With constructor: a wrapping constructor; else overloaded or internal.
inline constexpr browseCommonTypes::predBits wrapOrInternal = 0x10;
inline constexpr browseCommonTypes::predBits delegated = 0x20;
inline constexpr browseCommonTypes::predBits property = 0x40;
inline constexpr browseCommonTypes::predBits readAndWrite = 0x80;
}  // namespace predicateBits

// The flow of a function's result argument.
inline constexpr browseCommonTypes::flowKind returnFlow = 4;

class itemInfo {
 public:
  // The sections of a scope that items are listed in.
  enum class browseZarnikSection : uint8_t { s_predicates, s_constants, s_domains, s_properties, s_facts, s_others };

  // The pictures of the browse pane; bitmapString gives each one's text.
  enum class bitMaps : uint8_t {
    bitmap_projecttree_filenotfound,
    bitmap_constructor_loc,
    bitmap_constructor,
    bitmap_factsdb_obj,
    bitmap_factsdb,
    bitmap_property_obj,
    bitmap_property,
    bitmap_pred_locobj,
    bitmap_predicate_local,
    bitmap_pred_obj,
    bitmap_predicate,
    bitmap_constant_cl,
    bitmap_constant,
    bitmap_domains,
    bitmap_domains_cl,
    bitmap_functor,
    bitmap_functor_cl,
    bitmap_interface,
    bitmap_class_impl,
    bitmap_class,
  };
  static constexpr size_t bitMapCount = 20;

  // A name referred to inside the item and where.
  struct nameReferenceAt {
    browseCommonTypes::nameReference reference;
    browseCommonTypes::cursorRange range;
    bool operator==(const nameReferenceAt&) const = default;
  };
  // A comment of the item; flag is the comment record's.
  struct comment {
    std::u16string text;
    bool flag = false;
    browseCommonTypes::cursorRange range;
    bool operator==(const comment&) const = default;
  };
  // The arguments of a "declby$" or "implby$" attribute: the names of a
  // scope and of a member, and the member's arity.
  struct memberOfScope {
    std::u16string scopeName;
    std::u16string memberName;
    browseCommonTypes::arity arity = 0;
    bool operator==(const memberOfScope&) const = default;
  };

  virtual ~itemInfo() = default;

  virtual std::u16string name() const = 0;
  // The start of the cursor range.
  virtual uint32_t cursor() const = 0;
  virtual browseCommonTypes::cursorRange cursorRange() const = 0;
  // Null when the scope has gone.
  virtual std::shared_ptr<debScopeInfo> scopeInfo() const = 0;
  virtual void addAttribute(const browseCommonTypes::attribute& attribute) = 0;
  virtual std::vector<browseCommonTypes::attribute> _getAttribute_nd() const = 0;
  // The item's text in the browse pane.
  virtual std::u16string _getName2BrowsePane() const = 0;
  virtual std::u16string _getName2BrowseViewPane() const = 0;
  virtual browseZarnikSection section() const = 0;
  virtual bitMaps bitMap() const = 0;
  virtual uint32_t sortOrderOnBrowsePane() const = 0;
  virtual bool isDefaultBrowseTreeCommand_gotoDef() const = 0;
  virtual bool canHaveDefintion() const = 0;
  virtual bool hasReturn() const = 0;
  virtual std::shared_ptr<itemInfo> _tryGetDeclaration_fromOwnScope() const = 0;
  virtual std::shared_ptr<itemInfo> _tryGetDefinition_fromOwnScope() const = 0;
  // The arities, object, constructor, property and return tests agree;
  // isPredicateOrClauseMatch takes other's own arity.
  virtual bool isPredicateOrClauseMatch(const itemInfo& other) const = 0;
  virtual bool isPredicateOrClauseMatch_withArity(const itemInfo& other, browseCommonTypes::arity arity) const = 0;
  virtual bool isObject() const = 0;
  virtual bool isProperty() const = 0;
  virtual bool isClause() const = 0;
  virtual bool isConstructor() const = 0;
  virtual bool isWrapConstructor() const = 0;
  virtual bool hasEllipsis() const = 0;
  virtual browseCommonTypes::arity arity() const = 0;
  virtual bool isLocal() const = 0;
  // The attribute tests look at the first attribute of the wanted name,
  // letter case ignored.
  virtual bool hasDeprecatedAttribute() const = 0;
  virtual bool hasRetiredAttribute() const = 0;
  // The first "programpoint" or "used" attribute has no arguments.
  virtual bool hasProgramPointAttribute() const = 0;
  virtual bool hasUsedAttribute() const = 0;
  // The one string argument of the first "from$" attribute.
  virtual std::optional<std::u16string> _hasFromAttribute() const = 0;
  virtual bool notDeprecatedOrRetired() const = 0;
  // Both ends of the cursor range belong to it.
  virtual bool inCursorRange(uint32_t cursor) const = 0;
  // The string, string and integer arguments of the first "declby$" or
  // "implby$" attribute; nothing when its shape differs; an integer below
  // -1 raises 302 of positiveOptional.
  virtual std::optional<memberOfScope> isDeclaredBy() const = 0;
  virtual std::optional<memberOfScope> isImplementedBy() const = 0;
  virtual bool isInternal() const = 0;
  virtual std::optional<std::u16string> _hasAnonymousPredicateNamePrefix() const = 0;
  virtual std::u16string bitmapString() const = 0;
  // The shared browse-pane behaviour of predicates and clauses.
  virtual std::u16string _getName2BrowsePane_predicateLike() const = 0;
  virtual uint32_t _sortOrderOnBrowsePane_predicateLike() const = 0;
  virtual bitMaps _bitMap_predicateLike() const = 0;
  virtual void addNameReference(std::u16string_view qualifier, std::u16string_view name, browseCommonTypes::nameKind kind,
                                browseCommonTypes::arity arity, bool flag,
                                const browseCommonTypes::cursorRange& range) = 0;
  virtual std::vector<nameReferenceAt> getNameReference_nd() const = 0;
  // The references that begin exactly at start whose name equals name,
  // letter case ignored.
  virtual std::vector<browseCommonTypes::nameReference> _getNameReferenceByStartCursor_nd(std::u16string_view name,
                                                                                          uint32_t start) const = 0;
  virtual void addComment(std::u16string_view text, bool flag, const browseCommonTypes::cursorRange& range) = 0;
  virtual std::vector<comment> getComment_nd() const = 0;
};

}  // namespace zrk
