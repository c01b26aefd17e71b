#include "symbolAtlas/debClauseInfoImpl.h"

#include <algorithm>
#include <limits>

#include "foundation/format.h"
#include "platform/charClass.h"
#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/debScopeInfo.h"

namespace zrk {

using namespace browseCommonTypes;

namespace {

constexpr targetAddress noAddress = std::numeric_limits<targetAddress>::max();
constexpr targetAddressRange emptyRange{noAddress, 0};
constexpr lineNumber framelessBit = 0x80000000;

itemInfo::browseZarnikSection sectionOf(predBits bits) {
  if (bits & predicateBits::delegated) return itemInfo::browseZarnikSection::s_others;
  if (bits & predicateBits::property) return itemInfo::browseZarnikSection::s_properties;
  return itemInfo::browseZarnikSection::s_predicates;
}

// A type that is known only at run time: a type variable or a type library,
// anywhere in it.
bool isPolymorphic(const typeExpression& type) {
  if (std::holds_alternative<typeVariable>(type) || std::holds_alternative<typeLibrary>(type)) return true;
  const auto* application = std::get_if<typeApplication>(&type);
  if (!application) return false;
  return isPolymorphic(*application->type) ||
         std::any_of(application->arguments.begin(), application->arguments.end(), isPolymorphic);
}

}  // namespace

debClauseInfoImpl::debClauseInfoImpl(std::u16string name, predMode mode, browseCommonTypes::callingConvention convention,
                                     predBits bits, browseCommonTypes::arity arity,
                                     const browseCommonTypes::cursorRange& range, const targetAddressRange& offsets,
                                     std::vector<lineNumber> lineNumbers, const std::shared_ptr<debScopeInfo>& scope)
    : itemInfoImpl(std::move(name), range, scope, sectionOf(bits)),
      offsetRange_(offsets),
      mode_(mode),
      callingConvention_(convention),
      attributes_(bits),
      arity_fact_(arity),
      lastAddress_(noAddress),
      addressRange_(emptyRange) {
  if (lineNumbers.size() < 2) {
    bodyLineNumberList_fv_ = std::move(lineNumbers);
  } else {
    epilogueSize_inBytes_ = static_cast<int32_t>(lineNumbers[0]);
    epilogueOffset_ = static_cast<int32_t>(lineNumbers[1] & ~framelessBit);
    isFrameless_ = (lineNumbers[1] & framelessBit) != 0;
    bodyLineNumberList_fv_.assign(lineNumbers.begin() + 2, lineNumbers.end());
  }
  hasDynamicProfile_ = has(predicateBits::object) && scope && scope->arity() > 0;
}

std::shared_ptr<debClauseInfo> debClauseInfoImpl::_new(std::u16string name, predMode mode,
                                                       browseCommonTypes::callingConvention convention, predBits bits,
                                                       browseCommonTypes::arity arity,
                                                       const browseCommonTypes::cursorRange& range,
                                                       const targetAddressRange& offsets,
                                                       std::vector<lineNumber> lineNumbers,
                                                       const std::shared_ptr<debScopeInfo>& scope) {
  return std::make_shared<debClauseInfoImpl>(std::move(name), mode, convention, bits, arity, range, offsets,
                                             std::move(lineNumbers), scope);
}

bool debClauseInfoImpl::hasReturn() const {
  return std::any_of(argument_db_.begin(), argument_db_.end(),
                     [](const argumentEntry& e) { return e.argument.flow == returnFlow; });
}

std::shared_ptr<itemInfo> debClauseInfoImpl::_tryGetDeclaration_fromOwnScope() const {
  std::shared_ptr<debScopeInfo> scope = scopeInfo();
  if (!scope) return nullptr;
  if (auto predicate = scope->_tryGetPredicateOrPropertyMember_byItem(*this)) return predicate;
  if (isProperty()) return nullptr;
  for (const auto& fact : scope->_getNamedFactMember_nd(name()))
    if (fact->arity() == arity() && !hasReturn() && fact->isObject() == isObject() && !isConstructor()) return fact;
  return nullptr;
}

bool debClauseInfoImpl::inRange(targetAddress address) const { return targetAddressInRange(address, addressRange_); }

void debClauseInfoImpl::addLineAddress(lineNumber line, targetAddress address, bool extend) {
  if (address == lastAddress_) {
    std::erase_if(lineAddress_db_, [address](const lineAddress& e) { return e.address == address; });
  } else {
    lastAddress_ = address;
    if (address < addressRange_.start) {
      unitBase_ = address - offsetRange_.start;
      addressRange_.start = address;
      if (!extend) addressRange_.end = unitBase_ + offsetRange_.end;
    }
    if (extend && addressRange_.end < address) addressRange_.end = address;
  }
  lineAddress_db_.push_back({line, address});
}

void debClauseInfoImpl::clearLineAddresses() {
  lastAddress_ = noAddress;
  addressRange_ = emptyRange;
  lineAddress_db_.clear();
}

std::optional<lineNumber> debClauseInfoImpl::_tryGetLineByAddress(targetAddress address) const {
  if (!inRange(address)) return std::nullopt;
  const lineAddress* found = nullptr;
  for (const lineAddress& e : lineAddress_db_)
    if (e.address <= address && (!found || e.address > found->address)) found = &e;
  if (!found) return std::nullopt;
  return found->line;
}

// The code of line runs from address until just before the next address
// that holds an entry of another line, or to the range end.
std::optional<targetAddress> debClauseInfoImpl::_tryGetEndAddress(lineNumber line, targetAddress address) const {
  if (!inRange(address)) return std::nullopt;
  std::optional<targetAddress> next;
  for (const lineAddress& e : lineAddress_db_)
    if (e.address > address && e.line != line && (!next || e.address < *next)) next = e.address;
  if (next && *next - 1 < addressRange_.end) return *next - 1;
  return addressRange_.end;
}

std::vector<targetAddress> debClauseInfoImpl::_getAddressByLine_nd(lineNumber line) const {
  std::vector<targetAddress> addresses;
  for (const lineAddress& e : lineAddress_db_)
    if (e.line == line) addresses.push_back(e.address);
  return addresses;
}

void debClauseInfoImpl::addArgument(const argumentInfo& argument) {
  argument_db_.push_back({argumentIndex_++, argument, std::nullopt});
  if (!hasDynamicProfile_ && isPolymorphic(argument.type)) hasDynamicProfile_ = true;
}

std::vector<debClauseInfo::argumentInfo> debClauseInfoImpl::_getArgument_nd() const {
  std::vector<argumentInfo> arguments;
  for (const argumentEntry& e : argument_db_) arguments.push_back(e.argument);
  return arguments;
}

void debClauseInfoImpl::addVariable(const variableInfo& variable) { variables_db_.push_back(variable); }

std::vector<debClauseInfo::variableInfo> debClauseInfoImpl::_getVariableByName_nd(std::u16string_view name) const {
  std::vector<variableInfo> found;
  for (auto v = variables_db_.rbegin(); v != variables_db_.rend(); ++v)
    if (platform::compareNoCase(v->name, name) == 0) found.push_back(*v);
  return found;
}

std::vector<debClauseInfo::variableInfo> debClauseInfoImpl::_getVariable_nd() const {
  std::vector<variableInfo> found;
  for (auto v = variables_db_.rbegin(); v != variables_db_.rend(); ++v)
    if (!v->name.starts_with(u'@')) found.push_back(*v);
  return found;
}

std::u16string debClauseInfoImpl::_getNameQualifier() const {
  std::shared_ptr<debScopeInfo> scope = scopeInfo();
  if (!scope) return {};
  std::u16string scopeName = scope->name();
  if (scopeName == u"_global" || scopeName.starts_with(u'@')) return {};
  return format(u"%s::", scopeName);
}

std::pair<lineNumber, lineNumber> debClauseInfoImpl::getCursorRange() const {
  browseCommonTypes::cursorRange range = cursorRange();
  return {range.start >> 12, range.end >> 12};
}

std::vector<debClauseInfo::argumentWithVariables> debClauseInfoImpl::getArgumentEx_nd() {
  bool result = hasReturn();
  std::vector<argumentWithVariables> arguments;
  for (argumentEntry& e : argument_db_) {
    if (!e.variables) e.variables = _getVariableByName_nd(format(u"@%u", result ? e.index : e.index + 1));
    arguments.push_back({e.argument, *e.variables});
  }
  return arguments;
}

}  // namespace zrk
