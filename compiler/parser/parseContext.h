// The state of one parse, shared by the lexer, the engine and the grammar
// actions of zrkcompilerC.
//
// The entry point makes one for each parse and passes it to the engine,
// which hands it to the lexer and to every grammar action; nothing of a
// parse lives anywhere else, so parses on several threads (or one started
// from another's error callback) do not meet.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "compiler/parser/syntaxParser.h"
#include "compiler/parser/yTreeBuilderInterface.h"

namespace zrk::compilerC {

using syntax::packedCursor;
using yTree::cursor;

// A raw token of the scanner: its raw kind, where it stands in the text and,
// for literals, the decoded characters.
struct RawToken {
  int kind = 0;
  const char16_t* start = nullptr;
  uint32_t length = 0;  // in characters of the source, capped at maxTokenLength
  uint32_t line = 0;
  uint32_t column = 0;
  std::u16string decoded;  // string and character literals
};

// What the engine keeps of every token. Texts live in the tree's arena or
// in the symbol table, so the record itself is needed only while the token
// is on the engine's stack.
struct TokenNode {
  int kind;
  Symbol symbol;
  std::u16string_view text;
  packedCursor start;
  packedCursor end;
  cursor* tokenCursor;  // the token's cursor, made with it when comments are on (else null)
};

// A token's value on the engine's value stack: the record itself, not a
// pointer to one, so that reading a token allocates nothing. Actions read it
// through a pointer that is good during the action only; turning it into an
// untyped list element (which would outlive the stack entry) does not
// compile. The bytes stand for the record because the engine's value union
// wants members without constructors (the record is trivially copyable).
struct TokenValue {
  alignas(TokenNode) unsigned char bytes[sizeof(TokenNode)];

  void set(const TokenNode& node) { ::new (static_cast<void*>(bytes)) TokenNode(node); }
  const TokenNode* get() const { return std::launder(reinterpret_cast<const TokenNode*>(bytes)); }
  const TokenNode* operator->() const { return get(); }
  operator const TokenNode*() const { return get(); }
  operator const void*() const = delete;
};
static_assert(std::is_trivially_copyable_v<TokenNode> && std::is_trivially_destructible_v<TokenNode>);

struct KeywordEntry;
struct ParseContext;

// A location on the engine's location stack: the span of a symbol and, once
// made, its cursor. With comments on, the cursor is made with the location
// (comment moves change cursors in place, so a token and everything made
// from it must share one object). With comments off nothing changes a cursor
// once made, so it is made only when an action hands the location to the
// builder: the tokens and spans no node refers to cost no tree memory. The
// zero location (no context) is the bottom of the stack and reads as null.
struct Location {
  ParseContext* context;
  mutable cursor* made;
  packedCursor start;
  packedCursor end;

  cursor* get() const;
  operator cursor*() const { return get(); }
  cursor* operator->() const { return get(); }
  bool isNull() const { return context == nullptr; }
};
static_assert(std::is_trivially_copyable_v<Location>);

struct ParseContext {
  // source record
  const syntax::inputSourceFile* source = nullptr;
  const char16_t* text = nullptr;
  const char16_t* end = nullptr;  // the end of the text
  const char16_t* pos = nullptr;
  const char16_t* lineStart = nullptr;
  uint32_t line = 1;
  std::deque<RawToken> pushedBack;

  yTree::yTreeBuilder_interface* builder = nullptr;
  ErrorCallback callback;

  // comment collector (only while comments are collected)
  bool collectingComments = false;
  List<const syntax::comment*> pendingComments;  // comments before the first token
  cursor* lastCommentCursor = nullptr;

  TokenNode lastToken{};  // the last token read, redelivered after an error
  const TokenNode* current = nullptr;  // &lastToken once a token is read
  Location lastTokenLocation{};
  uint32_t mask = 0;  // keyword context

  // error state
  bool redeliver = false;
  int redeliverToken = 0;
  Location savedLocation{};
  bool hasLastError = false;
  packedCursor lastErrorPosition = 0;
  uint32_t errorRepeats = 0;
  uint32_t errorCount = 0;
  bool expectDot = false;

  // the engine's stacks once they outgrow the first ones
  std::vector<std::byte> stateStack, valueStack, cursorStack;

  std::unordered_map<const void*, const KeywordEntry*> keywords;
  const yTree::ySyntaxTree* result = nullptr;

  Arena& tree() { return builder->treeArena(); }
  void report(uint32_t code, cursor* at, std::u16string_view message, std::u16string_view extra = {}) {
    callback(code, at, message, extra);
  }
  // The location of a span: its cursor made now when comments are on.
  Location location(packedCursor from, packedCursor to) {
    return {this, collectingComments ? builder->mk_Cursor_noComments(source, from, to) : nullptr, from, to};
  }
  cursor* pointCursor(packedCursor p) { return builder->mk_errorCursor(source, p); }
  cursor* stretchCursor(packedCursor from, packedCursor to) { return builder->mk_Cursor_noComments(source, from, to); }
};

inline cursor* Location::get() const {
  if (!made && context) made = context->builder->mk_Cursor_noComments(context->source, start, end);
  return made;
}

}  // namespace zrk::compilerC
