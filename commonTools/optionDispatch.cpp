// Applying one option: find its row, split its value, and let the row's
// kind handler choose and call an assigner.
#include <vector>

#include "commonTools/compilerOptions.h"
#include "commonTools/optionTable.h"
#include "commonTools/warningTable.h"
#include "foundation/format.h"

namespace zrk::compiler {
namespace {

// The value's text in a refusal report.
std::u16string paramValue2Message(const ParamValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? u"ON" : u"OFF";
  if (const std::u16string* s = std::get_if<std::u16string>(&value)) return *s;
  if (const WarningValue* w = std::get_if<WarningValue>(&value)) {
    static constexpr const char16_t* severities[] = {u"skipMessage", u"information", u"warning", u"error",
                                                     u"fatalError"};
    return zrk::format(u"warning(\"%s\",%u,%s)", w->name, w->number, severities[static_cast<int>(w->severity)]);
  }
  return u"noParamValue";
}

void callAssigner(CompilerOptions& o, CompilerOptions::Assigner assigner, const ParamValue& value,
                  std::u16string_view keyword) {
  if (!assigner(o, value)) o.reportValueError(paramValue2Message(value), keyword, false);
}

void unexpectedValue(const CompilerOptions& o, std::u16string_view value, std::u16string_view keyword) {
  o.reportValueError(value, keyword, true);
}

// Separates an on/off sign: a leading or (on a value of two or more
// characters) trailing '+' or '-'; none means on. Fails for a value holding ':'.
std::optional<std::pair<std::u16string_view, bool>> tryGetOnOff(std::u16string_view value) {
  if (value.find(u':') != std::u16string_view::npos) return std::nullopt;
  if (!value.empty() && (value.front() == u'+' || value.front() == u'-'))
    return std::make_pair(value.substr(1), value.front() == u'+');
  if (value.size() >= 2 && (value.back() == u'+' || value.back() == u'-'))
    return std::make_pair(value.substr(0, value.size() - 1), value.back() == u'+');
  return std::make_pair(value, true);
}

// Steps common to both on/off handlers: the first value row matching the
// body gets the sign's boolean. Fails when no row takes the value.
bool tryOnOff(CompilerOptions& o, ParamKind kind, std::u16string_view value, std::u16string_view keyword) {
  auto onOff = tryGetOnOff(value);
  if (!onOff) return false;
  for (const ValueRow& row : optionValues(kind)) {
    if (tryCompareOption(onOff->first, row.minimum, row.keyword)) {
      callAssigner(o, row.assigner, onOff->second, keyword);
      return true;
    }
  }
  return false;
}

void onOffOptionKindHander(CompilerOptions& o, ParamKind kind, std::u16string_view value, std::u16string_view keyword) {
  if (!tryOnOff(o, kind, value, keyword)) unexpectedValue(o, value, keyword);
}

void onOffAdvancedKindHandler(CompilerOptions& o, ParamKind kind, std::u16string_view value,
                              std::u16string_view keyword) {
  if (tryOnOff(o, kind, value, keyword)) return;
  for (const ValueRow& row : optionValues(kind)) {
    if (row.minimum == 0) {
      callAssigner(o, row.assigner, std::u16string(value), keyword);
      return;
    }
  }
  unexpectedValue(o, value, keyword);
}

void addParamKindHander(CompilerOptions& o, ParamKind kind, std::u16string_view value, std::u16string_view keyword) {
  auto rows = optionValues(kind);
  if (rows.empty())
    unexpectedValue(o, value, keyword);
  else
    callAssigner(o, rows.front().assigner, std::u16string(value), keyword);
}

void noParamKindHander(CompilerOptions& o, ParamKind kind, std::u16string_view value, std::u16string_view keyword) {
  auto rows = optionValues(kind);
  if (rows.empty())
    unexpectedValue(o, value, keyword);
  else
    callAssigner(o, rows.front().assigner, NoParamValue{}, keyword);
}

// (name, severity): a leading sign, else a trailing sign on an item of two
// or more characters, else warning.
std::pair<std::u16string_view, Severity> makeWarningKind(std::u16string_view item) {
  if (!item.empty())
    if (auto s = tryWarningSpecifier(item.front())) return {item.substr(1), *s};
  if (item.size() >= 2)
    if (auto s = tryWarningSpecifier(item.back())) return {item.substr(0, item.size() - 1), *s};
  return {item, Severity::warning};
}

void warningOptionKindHander(CompilerOptions& o, ParamKind kind, std::u16string_view item, std::u16string_view keyword) {
  if (kind != ParamKind::warningKind) {
    unexpectedValue(o, item, keyword);
    return;
  }
  for (const ValueRow& row : optionValues(ParamKind::warningGeneral)) {
    if (tryCompareOption(item, row.minimum, row.keyword)) {
      callAssigner(o, row.assigner, true, keyword);
      return;
    }
  }
  auto [name, severity] = makeWarningKind(item);
  if (auto number = tryParseUnsigned(name)) {
    callAssigner(o, CompilerOptions::warnValueAssigner, WarningValue{std::u16string(name), *number, severity}, keyword);
    return;
  }
  for (const WarningRow& row : warningTable()) {
    if (tryCompareOption(name, row.minimum, row.name)) {
      callAssigner(o, CompilerOptions::warnValueAssigner, WarningValue{std::u16string(row.name), 0, severity}, keyword);
      return;
    }
  }
  unexpectedValue(o, item, u"WARNINGS");
}

void callHandler(CompilerOptions& o, KindHandler handler, ParamKind kind, std::u16string_view value,
                 std::u16string_view keyword) {
  switch (handler) {
    case KindHandler::onOffOptionKindHander: return onOffOptionKindHander(o, kind, value, keyword);
    case KindHandler::onOffAdvancedKindHandler: return onOffAdvancedKindHandler(o, kind, value, keyword);
    case KindHandler::addParamKindHander: return addParamKindHander(o, kind, value, keyword);
    case KindHandler::noParamKindHander: return noParamKindHander(o, kind, value, keyword);
    case KindHandler::warningOptionKindHander: return warningOptionKindHander(o, kind, value, keyword);
  }
}

// Splits rest (empty or ":value") as the row's group says and calls the
// handler for each value.
void callHandlerByGroupKind(CompilerOptions& o, const OptionRow& row, std::u16string_view rest) {
  std::u16string_view value = rest.empty() ? rest : rest.substr(1);
  switch (row.group) {
    case GroupKind::noParameters:
      if (rest.empty())
        callHandler(o, row.handler, row.kind, value, row.keyword);
      else
        o.reportOptionError(std::u16string(row.keyword) + u" Unexpected parameter " + std::u16string(rest));
      return;
    case GroupKind::only1Parameter:
      callHandler(o, row.handler, row.kind, value, row.keyword);
      return;
    case GroupKind::manyParameters:
      for (;;) {
        size_t separator = value.find(row.separator);
        callHandler(o, row.handler, row.kind, value.substr(0, separator), row.keyword);
        if (separator == std::u16string_view::npos) return;
        value.remove_prefix(separator + 1);
      }
  }
}

}  // namespace

void CompilerOptions::processOptionParameter(std::u16string_view text) { dispatchOption(text, false); }

void CompilerOptions::parseExtraOptionParameter(std::u16string_view text) { dispatchOption(text, true); }

void CompilerOptions::dispatchOption(std::u16string_view text, bool fromDirective) {
  for (const OptionRow& row : optionDescriptions()) {
    if (auto rest = tryCompareOption(text, row.minimum, row.keyword)) {
      if (fromDirective && !isValidExtraOptionKind(row.kind))
        reportOptionError(text);
      else
        callHandlerByGroupKind(*this, row, *rest);
      return;
    }
  }
  reportOptionError(text);
}

}  // namespace zrk::compiler
