// The data and base behaviour that every browse item shares. The kinds of
// item derive from itemInfoImpl and replace some operations; the base
// operations that go through another operation ("through This") are virtual
// calls, so a replacement takes effect in them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "symbolAtlas/itemInfo.h"

namespace zrk {

class itemInfoImpl : public virtual itemInfo, public std::enable_shared_from_this<itemInfoImpl> {
 public:
  // A standalone item; scope may be null.
  static std::shared_ptr<itemInfo> _new(std::u16string name, const browseCommonTypes::cursorRange& range,
                                        const std::shared_ptr<debScopeInfo>& scope, browseZarnikSection section);

  std::u16string name() const override { return name_fact_; }
  uint32_t cursor() const override { return cursorRange_.start; }
  browseCommonTypes::cursorRange cursorRange() const override { return cursorRange_; }
  std::shared_ptr<debScopeInfo> scopeInfo() const override { return scopeInfo_.lock(); }
  void addAttribute(const browseCommonTypes::attribute& attribute) override { attribute_nd_.push_back(attribute); }
  std::vector<browseCommonTypes::attribute> _getAttribute_nd() const override { return attribute_nd_; }
  std::u16string _getName2BrowsePane() const override { return name(); }
  std::u16string _getName2BrowseViewPane() const override { return _getName2BrowsePane(); }
  browseZarnikSection section() const override { return section_; }
  bitMaps bitMap() const override { return bitMaps::bitmap_projecttree_filenotfound; }
  uint32_t sortOrderOnBrowsePane() const override { return static_cast<uint32_t>(bitMap()) + 1; }
  bool isDefaultBrowseTreeCommand_gotoDef() const override { return false; }
  bool canHaveDefintion() const override { return false; }
  bool hasReturn() const override { return false; }
  std::shared_ptr<itemInfo> _tryGetDeclaration_fromOwnScope() const override;
  std::shared_ptr<itemInfo> _tryGetDefinition_fromOwnScope() const override { return nullptr; }
  bool isPredicateOrClauseMatch(const itemInfo& other) const override;
  bool isPredicateOrClauseMatch_withArity(const itemInfo& other, browseCommonTypes::arity arity) const override;
  bool isObject() const override { return true; }
  bool isProperty() const override { return false; }
  bool isClause() const override { return false; }
  bool isConstructor() const override { return false; }
  bool isWrapConstructor() const override { return false; }
  bool hasEllipsis() const override { return false; }
  browseCommonTypes::arity arity() const override { return 0; }
  bool isLocal() const override;
  bool hasDeprecatedAttribute() const override;
  bool hasRetiredAttribute() const override;
  bool hasProgramPointAttribute() const override;
  bool hasUsedAttribute() const override;
  std::optional<std::u16string> _hasFromAttribute() const override;
  bool notDeprecatedOrRetired() const override { return !hasDeprecatedAttribute() && !hasRetiredAttribute(); }
  bool inCursorRange(uint32_t cursor) const override;
  std::optional<memberOfScope> isDeclaredBy() const override;
  std::optional<memberOfScope> isImplementedBy() const override;
  bool isInternal() const override;
  std::optional<std::u16string> _hasAnonymousPredicateNamePrefix() const override;
  std::u16string bitmapString() const override;
  std::u16string _getName2BrowsePane_predicateLike() const override;
  uint32_t _sortOrderOnBrowsePane_predicateLike() const override;
  bitMaps _bitMap_predicateLike() const override;
  void addNameReference(std::u16string_view qualifier, std::u16string_view name, browseCommonTypes::nameKind kind,
                        browseCommonTypes::arity arity, bool flag,
                        const browseCommonTypes::cursorRange& range) override;
  std::vector<nameReferenceAt> getNameReference_nd() const override { return nameReference_fact_; }
  std::vector<browseCommonTypes::nameReference> _getNameReferenceByStartCursor_nd(std::u16string_view name,
                                                                                  uint32_t start) const override;
  void addComment(std::u16string_view text, bool flag, const browseCommonTypes::cursorRange& range) override;
  std::vector<comment> getComment_nd() const override { return comment_fact_; }

  // The text of a bitmap.
  static std::u16string_view bitmapText(bitMaps bitmap);

 protected:
  // scope may be null; its kind is noted, since it never changes and the
  // item's kind tests must not depend on whether the scope is still held.
  itemInfoImpl(std::u16string name, const browseCommonTypes::cursorRange& range,
               const std::shared_ptr<debScopeInfo>& scope, browseZarnikSection section);

  // For a scope item, made before it can refer to itself.
  void belongToSelf(const std::shared_ptr<debScopeInfo>& self);
  // The kind of the item's scope as it was when the item was made.
  std::optional<browseCommonTypes::scopeKind> ownerKind() const { return scopeKind_; }

 private:
  // The first attribute named wantedName (lower case), letter case of the
  // attribute ignored; null without one.
  const browseCommonTypes::attribute* firstAttribute(std::u16string_view wantedName) const;
  std::optional<memberOfScope> memberOfScopeAttribute(std::u16string_view wantedName) const;

  std::u16string name_fact_;
  browseCommonTypes::cursorRange cursorRange_;
  std::weak_ptr<debScopeInfo> scopeInfo_;
  std::optional<browseCommonTypes::scopeKind> scopeKind_;
  std::vector<browseCommonTypes::attribute> attribute_nd_;
  browseZarnikSection section_;
  std::vector<nameReferenceAt> nameReference_fact_;
  std::vector<comment> comment_fact_;
};

}  // namespace zrk
