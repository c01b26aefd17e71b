#include "symbolAtlas/itemInfoImpl.h"

#include <algorithm>
#include <array>

#include "foundation/format.h"
#include "platform/charClass.h"
#include "symbolAtlas/debScopeInfo.h"
#include "symbolAtlas/runTimeErrors.h"

namespace zrk {

using namespace browseCommonTypes;

namespace {

constexpr std::array<std::u16string_view, itemInfo::bitMapCount> bitmapTexts = {
    u"filenotfound",  u"local constructor", u"constructor",     u"object factsdb",         u"factsdb",
    u"object property", u"property",        u"local object predicate", u"local predicate", u"object predicate",
    u"predicate",     u"constant",          u"local constant",  u"local domain",           u"domain",
    u"functor",       u"local functor",     u"interface",       u"implement",              u"class",
};

// The value of an argument that is a literal of type T; null otherwise.
template <class T>
const T* literalOf(const attributeArgument& argument) {
  const auto* literal = std::get_if<aa_value>(&argument);
  return literal ? std::get_if<T>(&literal->literal) : nullptr;
}

}  // namespace

itemInfoImpl::itemInfoImpl(std::u16string name, const browseCommonTypes::cursorRange& range,
                           const std::shared_ptr<debScopeInfo>& scope, browseZarnikSection section)
    : name_fact_(std::move(name)),
      cursorRange_(range),
      scopeInfo_(scope),
      scopeKind_(scope ? std::optional<browseCommonTypes::scopeKind>(scope->_getKind()) : std::nullopt),
      section_(section) {}

std::shared_ptr<itemInfo> itemInfoImpl::_new(std::u16string name, const browseCommonTypes::cursorRange& range,
                                             const std::shared_ptr<debScopeInfo>& scope,
                                             browseZarnikSection section) {
  struct standalone final : itemInfoImpl {
    standalone(std::u16string name, const browseCommonTypes::cursorRange& range,
               const std::shared_ptr<debScopeInfo>& scope, browseZarnikSection section)
        : itemInfoImpl(std::move(name), range, scope, section) {}
  };
  return std::make_shared<standalone>(std::move(name), range, scope, section);
}

void itemInfoImpl::belongToSelf(const std::shared_ptr<debScopeInfo>& self) {
  scopeInfo_ = self;
  scopeKind_ = self->_getKind();
}

std::shared_ptr<itemInfo> itemInfoImpl::_tryGetDeclaration_fromOwnScope() const {
  return std::const_pointer_cast<itemInfoImpl>(shared_from_this());
}

bool itemInfoImpl::isPredicateOrClauseMatch(const itemInfo& other) const {
  return isPredicateOrClauseMatch_withArity(other, other.arity());
}

bool itemInfoImpl::isPredicateOrClauseMatch_withArity(const itemInfo& other, browseCommonTypes::arity arity) const {
  if (this->arity() != arity) return false;
  if (other.isObject() != isObject()) return false;
  if (other.isConstructor() != isConstructor()) return false;
  if (isProperty()) return other.isProperty();
  return !other.isProperty() && other.hasReturn() == hasReturn();
}

bool itemInfoImpl::isLocal() const { return scopeKind_ == scopeKinds::classImplementation; }

const attribute* itemInfoImpl::firstAttribute(std::u16string_view wantedName) const {
  for (const attribute& a : attribute_nd_)
    if (platform::toLower(a.name) == wantedName) return &a;
  return nullptr;
}

bool itemInfoImpl::hasDeprecatedAttribute() const { return firstAttribute(u"deprecated") != nullptr; }

bool itemInfoImpl::hasRetiredAttribute() const { return firstAttribute(u"retired") != nullptr; }

bool itemInfoImpl::hasProgramPointAttribute() const {
  const attribute* a = firstAttribute(u"programpoint");
  return a && a->arguments.empty();
}

bool itemInfoImpl::hasUsedAttribute() const {
  const attribute* a = firstAttribute(u"used");
  return a && a->arguments.empty();
}

std::optional<std::u16string> itemInfoImpl::_hasFromAttribute() const {
  const attribute* a = firstAttribute(u"from$");
  if (!a || a->arguments.size() != 1) return std::nullopt;
  const string* text = literalOf<string>(a->arguments[0]);
  if (!text) return std::nullopt;
  return *text;
}

bool itemInfoImpl::inCursorRange(uint32_t cursor) const {
  return cursorRange_.start <= cursor && cursor <= cursorRange_.end;
}

std::optional<itemInfo::memberOfScope> itemInfoImpl::memberOfScopeAttribute(std::u16string_view wantedName) const {
  const attribute* a = firstAttribute(wantedName);
  if (!a || a->arguments.size() != 3) return std::nullopt;
  const string* scopeName = literalOf<string>(a->arguments[0]);
  const string* memberName = literalOf<string>(a->arguments[1]);
  const int32_t* count = literalOf<int32_t>(a->arguments[2]);
  if (!scopeName || !memberName || !count) return std::nullopt;
  return memberOfScope{*scopeName, *memberName, runTimeErrors::checkPositiveOptional(*count)};
}

std::optional<itemInfo::memberOfScope> itemInfoImpl::isDeclaredBy() const { return memberOfScopeAttribute(u"declby$"); }

std::optional<itemInfo::memberOfScope> itemInfoImpl::isImplementedBy() const {
  return memberOfScopeAttribute(u"implby$");
}

bool itemInfoImpl::isInternal() const { return isInternalItemName(name_fact_); }

std::optional<std::u16string> itemInfoImpl::_hasAnonymousPredicateNamePrefix() const {
  auto rest = browseCommonTypes::_hasAnonymousPredicateNamePrefix(name_fact_);
  if (!rest) return std::nullopt;
  return std::u16string(*rest);
}

std::u16string_view itemInfoImpl::bitmapText(bitMaps bitmap) { return bitmapTexts.at(static_cast<size_t>(bitmap)); }

std::u16string itemInfoImpl::bitmapString() const { return std::u16string(bitmapText(bitMap())); }

std::u16string itemInfoImpl::_getName2BrowsePane_predicateLike() const {
  std::u16string text = name();
  if (isProperty()) {
    bool noFlow = std::any_of(attribute_nd_.begin(), attribute_nd_.end(),
                              [](const attribute& a) { return a.name == u"---noio---" && a.arguments.empty(); });
    if (!noFlow) text += hasReturn() ? u" (o)" : u" (i)";
    return text;
  }
  text += format(u"/%d", arity());
  if (hasEllipsis()) text += u"...";
  if (hasReturn()) text += u"->";
  return text;
}

uint32_t itemInfoImpl::_sortOrderOnBrowsePane_predicateLike() const {
  uint32_t order = isConstructor() ? 10 : isObject() ? 20 : 30;
  return isLocal() ? order + 1000 : order;
}

itemInfo::bitMaps itemInfoImpl::_bitMap_predicateLike() const {
  bool local = isLocal();
  bool object = isObject();
  if (isConstructor()) return local ? bitMaps::bitmap_constructor_loc : bitMaps::bitmap_constructor;
  if (isProperty()) {
    if (local) return object ? bitMaps::bitmap_factsdb_obj : bitMaps::bitmap_factsdb;
    return object ? bitMaps::bitmap_property_obj : bitMaps::bitmap_property;
  }
  if (local) return object ? bitMaps::bitmap_pred_locobj : bitMaps::bitmap_predicate_local;
  return object ? bitMaps::bitmap_pred_obj : bitMaps::bitmap_predicate;
}

void itemInfoImpl::addNameReference(std::u16string_view qualifier, std::u16string_view name, nameKind kind,
                                    browseCommonTypes::arity arity, bool flag,
                                    const browseCommonTypes::cursorRange& range) {
  nameReference_fact_.push_back(
      {nameReference{std::u16string(qualifier), std::u16string(name), kind, arity, flag}, range});
}

std::vector<nameReference> itemInfoImpl::_getNameReferenceByStartCursor_nd(std::u16string_view name,
                                                                           uint32_t start) const {
  std::u16string wanted = platform::toLower(name);
  std::vector<nameReference> found;
  for (const nameReferenceAt& r : nameReference_fact_)
    if (r.range.start == start && platform::toLower(r.reference.name) == wanted) found.push_back(r.reference);
  return found;
}

void itemInfoImpl::addComment(std::u16string_view text, bool flag, const browseCommonTypes::cursorRange& range) {
  comment_fact_.push_back({std::u16string(text), flag, range});
}

}  // namespace zrk
