// The roots of every information object: eBaseInfo holds the source cursor
// of the node it heads, eValidityInfo adds an error flag. Every information
// class of the tree (term, clause, type, declaration information), the
// scope objects and the compilation unit derive from them.
//
// An information object keeps its cursor by value, comments copied into
// the tree's arena: the syntax tree it came from is gone after the
// translation. While an override cursor is set (overrideCursorScope in
// eTreeContext.h) every information object made takes that cursor instead
// of its own, copies included.
#pragma once

#include "compiler/Support/message.h"
#include "compiler/eTree/eObject.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class eBaseInfo : public eObject {
 public:
  // Takes the cursor, then the override cursor when one is set.
  eBaseInfo(eTreeContext& ctx, const syntax::cursor& c);

  static eBaseInfo* _new(eTreeContext& ctx, const syntax::cursor& c);
  // A new object at the other's cursor (its getCursor), then as _new.
  static eBaseInfo* _new_info(eTreeContext& ctx, const eBaseInfo& other);
  // The one information object of the run's source-less nodes, made on the
  // first request. It always carries the predefined cursor, also when the
  // first request comes while an override cursor is set.
  static eBaseInfo* getPredefined(eTreeContext& ctx);

  virtual const syntax::cursor& getCursor() const { return cursor_; }

 private:
  struct predefinedTag {};

 public:
  // The predefined object's constructor (getPredefined): the predefined
  // cursor, whatever override is set.
  eBaseInfo(eTreeContext& ctx, predefinedTag);

 private:
  syntax::cursor cursor_;
};

class eValidityInfo : public eBaseInfo {
 public:
  // The error flag starts false; a copy's too.
  eValidityInfo(eTreeContext& ctx, const syntax::cursor& c) : eBaseInfo(ctx, c) {}

  static eValidityInfo* _new(eTreeContext& ctx, const syntax::cursor& c);
  static eValidityInfo* _new_info(eTreeContext& ctx, const eBaseInfo& other);

  virtual void errorFlag(bool value) { errorFlag_ = value; }
  virtual bool errorFlag() const { return errorFlag_; }
  // Marks the node erroneous, then reports the message as an error at the
  // cursor; the compilation goes on.
  virtual void errorAndContinue(const syntax::cursor& at, const Message& message);

 private:
  bool errorFlag_ = false;
};

}  // namespace zrk::compiler
