// What the built-in class's tests share: a run for one target (the test's
// parameter: false x86, true x64, from the compiler's target option) with
// a fixed clock, the built-in class built for it, and the text form of
// its members the golden dumps compare.
#pragma once

#include <string>

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/tests/eTreeFixture.h"
#include "foundation/format.h"

namespace zrk::compiler::testing {

using B = embeddedScopesBuilder;
using M = eMemberDeclaration;

class builtInTest : public eTreeTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    useTarget(x64());
    builder = &B::_ofRun(ctx);
    builder->setClock([this] {
      ++clockReadings;
      return instant;
    });
  }
  bool x64() const { return GetParam(); }

  // The members of a scope named key (any kind), in insertion order.
  static std::vector<const M*> named(const eScope& scope, std::u16string_view key, int32_t arity = -1) {
    std::vector<const M*> found;
    for (const M* member : scope.addedMembers) {
      const eMemberInfo& info = memberInfo(member);
      if (info.name().text() == key && (arity == -1 || info.arity() == arity)) found.push_back(member);
    }
    return found;
  }
  static const eMemberInfo& memberInfo(const M* member) { return *eTools::getMemberInfo(member); }
  static const eArrowTypeInfo* arrowOf(const M* member) {
    const auto* arrow = memberInfo(member).type()->template as<T::arrowType>();
    return arrow ? arrow->info : nullptr;
  }

  // One line per member: position, alternative, key, text, arity, type;
  // for predicate types the mode and calling convention; special code,
  // link name, constant value and the internal mark where there are any.
  static std::u16string dump(const eScope& scope) {
    std::u16string out;
    int n = 0;
    for (const M* member : scope.addedMembers) {
      const eMemberInfo& info = memberInfo(member);
      out += zrk::format(u"%d %s key=\"%s\" text=\"%s\" arity=%d type=%s", ++n, eTree::alternativeName(member),
                         info.name().text(), info.originalName(), info.arity(),
                         eTools::typeExpression2Message(info.type()));
      if (const eArrowTypeInfo* arrow = arrowOf(member)) {
        static constexpr std::u16string_view modes[] = {u"erroneous", u"failure", u"procedure",
                                                        u"determ",    u"multi",   u"nondeterm"};
        if (auto mode = arrow->_tryGetMode()) out += zrk::format(u" mode=%s", modes[int(*mode) - 1]);
        if (auto convention = arrow->_tryGetCallingConvention())
          out += zrk::format(u" cc=%s", eTools::callingConvention2string(*convention, false));
      }
      if (const auto* predicate = member->as<M::predicate>()) {
        if (auto special = predicate->info->speciallyHandledPredicateOpt()) out += zrk::format(u" special=%d", int(*special));
        if (const eTerm* link = predicate->info->_tryGetLinkName()) out += u" link=" + eTools::term2Message(link);
      }
      if (const auto* reserved = member->as<M::reservedTerm>())
        if (auto special = reserved->info->_tryGetSpeciallyHandledPredicates()) out += zrk::format(u" special=%d", int(*special));
      if (const auto* constant = member->as<M::constant>()) out += u" value=" + eTools::term2Message(constant->info->_getValueTerm());
      if (info.isInternal()) out += u" internal";
      out += u"\n";
    }
    // Identity objects show as <serial>, which counts every object the run
    // made before: not part of what the dump compares.
    for (size_t at = out.find(u'<'); at != std::u16string::npos; at = out.find(u'<', at + 1)) {
      size_t end = at + 1;
      while (end < out.size() && out[end] >= u'0' && out[end] <= u'9') ++end;
      if (end > at + 1 && end < out.size() && out[end] == u'>') out.replace(at + 1, end - at - 1, u"n");
    }
    return out;
  }

  platform::CalendarTime instant{2026, 12, 31, 23, 59, 58, 9999999};
  int clockReadings = 0;
  B* builder = nullptr;
};

// Every test runs for both targets.
#define ZRK_BOTH_TARGETS(suite) \
  INSTANTIATE_TEST_SUITE_P(targets, suite, ::testing::Values(false, true), \
                           [](const ::testing::TestParamInfo<bool>& target) { return target.param ? "x64" : "x86"; })

}  // namespace zrk::compiler::testing
