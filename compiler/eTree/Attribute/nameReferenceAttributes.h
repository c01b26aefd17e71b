// The attributes whose argument names a predicate: "debugwriter",
// "presenter", "in_test" and "in_iterate". They remember the context they
// stand in; until their own checks and links come they have the base
// behaviour (the default calculation) and are found by name.
#pragma once

#include "compiler/eTree/Attribute/attribute.h"

namespace zrk::compiler {

class nameReferenceAttributeSupport : public attribute {
 public:
  nameReferenceAttributeSupport(eTreeContext& ctx, const eTerm* term, attributeContext context)
      : attribute(ctx, term), context_(context) {}
  attributeContext attributeContextOf() const { return context_; }

 private:
  attributeContext context_;
};

class debugWriterAttribute : public nameReferenceAttributeSupport {
 public:
  using nameReferenceAttributeSupport::nameReferenceAttributeSupport;
  std::u16string name() const override { return u"debugwriter"; }
};

class presenterAttribute : public nameReferenceAttributeSupport {
 public:
  using nameReferenceAttributeSupport::nameReferenceAttributeSupport;
  std::u16string name() const override { return u"presenter"; }
};

// The test form ("in_test") or the iterate form ("in_iterate").
class operatorInSupportAttribute : public nameReferenceAttributeSupport {
 public:
  operatorInSupportAttribute(eTreeContext& ctx, const eTerm* term, attributeContext context, bool isTest)
      : nameReferenceAttributeSupport(ctx, term, context), isTest_(isTest) {}
  static operatorInSupportAttribute* _new_test(eTreeContext& ctx, const eTerm* term, attributeContext context) {
    return ctx.create<operatorInSupportAttribute>(ctx, term, context, true);
  }
  static operatorInSupportAttribute* _new_iterate(eTreeContext& ctx, const eTerm* term, attributeContext context) {
    return ctx.create<operatorInSupportAttribute>(ctx, term, context, false);
  }
  std::u16string name() const override { return isTest_ ? u"in_test" : u"in_iterate"; }

 private:
  bool isTest_;
};

}  // namespace zrk::compiler
