// The browse item of one clause: what the browse information records of it
// (mode, calling convention, predicate bits, arity, code offsets within its
// compilation unit, epilogue, frame, arguments and variables) and what the
// debugger adds at run time: the address at which each source line of the
// clause begins in the loaded module.
//
// The first line address added after a clearing places the clause: it sets
// the unit base and the absolute range. Queries by address answer only
// inside that range, both ends included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "symbolAtlas/itemInfo.h"

namespace zrk {

class debClauseInfo : public virtual itemInfo {
 public:
  using targetAddress = browseCommonTypes::targetAddress;

  struct argumentInfo {
    std::u16string name;
    browseCommonTypes::typeExpression type;
    browseCommonTypes::flowKind flow = 0;
    bool operator==(const argumentInfo&) const = default;
  };
  // codeRanges: offsets within the compilation unit, like offsetRange.
  struct variableInfo {
    std::u16string name;
    browseCommonTypes::typeExpression type;
    browseCommonTypes::cursorRange cursor;
    std::vector<browseCommonTypes::targetAddressRange> codeRanges;
    browseCommonTypes::varAccessWay accessWay;
    bool operator==(const variableInfo&) const = default;
  };
  struct lineAddress {
    browseCommonTypes::lineNumber line = 0;
    targetAddress address = 0;
    bool operator==(const lineAddress&) const = default;
  };
  struct argumentWithVariables {
    argumentInfo argument;
    std::vector<variableInfo> variables;
    bool operator==(const argumentWithVariables&) const = default;
  };

  virtual browseCommonTypes::targetAddressRange offsetRange() const = 0;
  // Empty (start above end) until a line address is added.
  virtual browseCommonTypes::targetAddressRange addressRange() const = 0;
  virtual browseCommonTypes::predMode mode() const = 0;
  virtual browseCommonTypes::callingConvention callingConvention() const = 0;
  virtual bool inRange(targetAddress address) const = 0;
  // The line's code begins at address. With extend false a new lowest
  // address places the offset range there; with extend true the range grows
  // to cover every address added. The same address twice in a row replaces
  // every entry of that address.
  virtual void addLineAddress(browseCommonTypes::lineNumber line, targetAddress address, bool extend) = 0;
  // Forgets the line addresses and the range; the unit base stays.
  virtual void clearLineAddresses() = 0;
  virtual std::vector<lineAddress> getLineAddress_nd() const = 0;
  // The line of the entry with the greatest address at or below address
  // (the first added of several); nothing outside the range.
  virtual std::optional<browseCommonTypes::lineNumber> _tryGetLineByAddress(targetAddress address) const = 0;
  virtual bool isDelegate() const = 0;
  // As _tryGetLineByAddress, 0 where that answers nothing.
  virtual browseCommonTypes::lineNumber _getLineByAddress(targetAddress address) const = 0;
  virtual void addArgument(const argumentInfo& argument) = 0;
  virtual std::vector<argumentInfo> _getArgument_nd() const = 0;
  // Variables are kept newest first.
  virtual void addVariable(const variableInfo& variable) = 0;
  virtual std::vector<browseCommonTypes::lineNumber> _getBodyLineNumberList() const = 0;
  // The last address of the code of line that starts at address: before
  // the next entry of another line, or the range end.
  virtual std::optional<targetAddress> _tryGetEndAddress(browseCommonTypes::lineNumber line,
                                                         targetAddress address) const = 0;
  virtual std::vector<targetAddress> _getAddressByLine_nd(browseCommonTypes::lineNumber line) const = 0;
  // Letter case ignored; newest first.
  virtual std::vector<variableInfo> _getVariableByName_nd(std::u16string_view name) const = 0;
  virtual int32_t epilogueSize_inBytes() const = 0;
  virtual targetAddress _unitBase() const = 0;
  virtual int32_t epilogueOffset() const = 0;
  virtual bool isFrameless() const = 0;
  // The variables whose names do not begin with "@", newest first.
  virtual std::vector<variableInfo> _getVariable_nd() const = 0;
  // "scope::", or empty for the scope "_global", a scope whose name begins
  // with "@" or a scope that has gone.
  virtual std::u16string _getNameQualifier() const = 0;
  // The start and end lines of the cursor range.
  virtual std::pair<browseCommonTypes::lineNumber, browseCommonTypes::lineNumber> getCursorRange() const = 0;
  // Each argument with the variables "@n" that hold it: n counts from 0
  // with a result argument, else from 1. An argument's list is taken once.
  virtual std::vector<argumentWithVariables> getArgumentEx_nd() = 0;
  virtual bool hasDynamicProfile() const = 0;
  // The end of the offset range is not 0.
  virtual bool hasCodes() const = 0;
};

}  // namespace zrk
