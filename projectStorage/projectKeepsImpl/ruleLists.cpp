#include "projectStorage/projectKeepsImpl/ruleLists.h"

#include <array>
#include <string_view>

#include "projectStorage/storage/listStorage.h"

namespace ide::storage::ruleLists {
namespace {

using zrk::buildRules;
using fieldKeys = std::array<std::u16string_view, 3>;
constexpr std::u16string_view makeRuleKey = u"make_rule";
constexpr std::u16string_view linkerRuleKey = u"linker_rule";
constexpr fieldKeys makeRuleFields = {u"src", u"tgt", u"rule"};
constexpr fieldKeys linkerRuleFields = {u"name", u"rule", u"extra"};

// A rule record seen as its three fields, in key order.
std::array<std::u16string*, 3> fieldsOf(buildRules::makeRule& r) { return {&r.src, &r.tgt, &r.rule}; }
std::array<std::u16string*, 3> fieldsOf(buildRules::linkerRule& r) { return {&r.name, &r.rule, &r.extra}; }
std::array<const std::u16string*, 3> fieldsOf(const buildRules::makeRule& r) { return {&r.src, &r.tgt, &r.rule}; }
std::array<const std::u16string*, 3> fieldsOf(const buildRules::linkerRule& r) {
  return {&r.name, &r.rule, &r.extra};
}

template <typename Rule>
std::vector<Rule> read(::storage::mapStorage& map, std::u16string_view listKey, const fieldKeys& keys) {
  std::vector<Rule> rules;
  for (const auto& element : map.getListStorage(listKey)->getAll_nd()) {
    auto ruleMap = element->getMapStorage();
    Rule& rule = rules.emplace_back();
    auto fields = fieldsOf(rule);
    for (size_t i = 0; i < keys.size(); ++i) *fields[i] = ruleMap->getValue(keys[i]);
  }
  return rules;
}

template <typename Rule>
void write(::storage::mapStorage& map, std::u16string_view listKey, const fieldKeys& keys,
           const std::vector<Rule>& rules) {
  auto list = map.getListStorage(listKey);
  list->clear();
  for (const Rule& rule : rules) {
    auto ruleMap = ::storage::mapStorage::_new();
    auto fields = fieldsOf(rule);
    for (size_t i = 0; i < keys.size(); ++i) ruleMap->setValue(keys[i], *fields[i]);
    list->insert(ruleMap);
  }
}

}  // namespace

std::vector<buildRules::makeRule> makeRules(::storage::mapStorage& map) {
  return read<buildRules::makeRule>(map, makeRuleKey, makeRuleFields);
}
std::vector<buildRules::linkerRule> linkerRules(::storage::mapStorage& map) {
  return read<buildRules::linkerRule>(map, linkerRuleKey, linkerRuleFields);
}
void makeRules(::storage::mapStorage& map, const std::vector<buildRules::makeRule>& rules) {
  write(map, makeRuleKey, makeRuleFields, rules);
}
void linkerRules(::storage::mapStorage& map, const std::vector<buildRules::linkerRule>& rules) {
  write(map, linkerRuleKey, linkerRuleFields, rules);
}

}  // namespace ide::storage::ruleLists
