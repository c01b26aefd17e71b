// The fixed texts of the lexer: keywords, directives and operators, each
// with its raw kind and token number. Token numbers are the grammar's.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/parser/grammar.hpp"

namespace zrk::compilerC {

// Raw kinds of the scanner that are not keywords, directives or operators.
namespace raw {
inline constexpr int lineBreak = 1;
inline constexpr int endOfText = 2;
inline constexpr int integer = 3;
inline constexpr int real = 4;
inline constexpr int string = 5;
inline constexpr int character = 6;
inline constexpr int name = 43;
inline constexpr int variable = 44;
inline constexpr int anonymous = 45;
inline constexpr int leftBrace = 89;
inline constexpr int rightBrace = 90;
inline constexpr int globalVariable = 109;
}  // namespace raw

// A word is a keyword only while the context mask shares a bit with its
// flags (flags 0: always).
struct KeywordEntry {
  std::u16string_view text;
  int token;
  int kind;
  uint32_t flags;
};

inline constexpr KeywordEntry keywordTable[] = {
    {u"div", TK_MULOP, 10, 0},           {u"mod", TK_MULOP, 11, 0},
    {u"quot", TK_MULOP, 12, 0},          {u"rem", TK_MULOP, 13, 0},
    {u"interface", TK_INTERFACE, 46, 0}, {u"class", TK_CLASS, 47, 0},
    {u"implement", TK_IMPLEMENT, 48, 0}, {u"goal", TK_GOAL, 49, 0},
    {u"end", TK_END, 50, 0},             {u"inherits", TK_INHERITS, 51, 0},
    {u"supports", TK_SUPPORTS, 52, 0},   {u"open", TK_OPEN, 53, 0},
    {u"constants", TK_CONSTANTS, 54, 0}, {u"clauses", TK_CLAUSES, 55, 0},
    {u"resolve", TK_RESOLVE, 56, 0},     {u"predicates", TK_PREDICATES, 57, 0},
    {u"domains", TK_DOMAINS, 58, 0},     {u"facts", TK_FACTS, 59, 0},
    {u"from", TK_FROM, 60, 0},           {u"externally", TK_EXTERNALLY, 61, 0},
    {u"constructors", TK_CONSTRUCTORS, 62, 0}, {u"single", TK_SINGLE, 63, 0},
    {u"procedure", TK_PROCEDURE, 64, 0}, {u"erroneous", TK_ERRONEOUS, 65, 0},
    {u"failure", TK_FAILURE, 66, 0},     {u"determ", TK_DETERM, 67, 0},
    {u"nondeterm", TK_NONDETERM, 68, 0}, {u"multi", TK_MULTI, 69, 0},
    {u"language", TK_LANGUAGE, 70, 0x30}, {u"as", TK_AS, 71, 0x10},
    {u"bitsize", TK_BITSIZE, 72, 0},     {u"digits", TK_DIGITS, 73, 0},
    {u"align", TK_ALIGN, 74, 0},         {u"or", TK_OR, 86, 0},
    {u"and", TK_AND, 87, 0},             {u"anyflow", TK_ANYFLOW, 88, 0x30},
    {u"delegate", TK_DELEGATE, 92, 0},   {u"if", TK_IF, 94, 4},
    {u"then", TK_THEN, 95, 4},           {u"elseif", TK_ELSEIF, 96, 4},
    {u"else", TK_ELSE, 97, 4},           {u"foreach", TK_FOREACH, 98, 4},
    {u"do", TK_DO, 99, 4},               {u"properties", TK_PROPERTIES, 104, 0},
    {u"try", TK_TRY, 105, 4},            {u"catch", TK_CATCH, 106, 4},
    {u"finally", TK_FINALLY, 107, 4},    {u"namespace", TK_NAMESPACE, 41, 0},
    {u"monitor", TK_MONITOR, 110, 0},    {u"guard", TK_GUARD, 111, 4},
    {u"orelse", TK_ORELSE, 113, 4},
};

struct DirectiveEntry {
  std::u16string_view word;
  int kind;
  int token;
};

inline constexpr DirectiveEntry directiveTable[] = {
    {u"include", 75, TK_D_INCLUDE},      {u"bininclude", 76, TK_D_BININCLUDE},
    {u"if", 77, TK_D_IF},                {u"then", 78, TK_D_THEN},
    {u"else", 79, TK_D_ELSE},            {u"elseif", 80, TK_D_ELSEIF},
    {u"endif", 81, TK_D_ENDIF},          {u"error", 82, TK_D_ERROR},
    {u"message", 83, TK_D_MESSAGE},      {u"requires", 84, TK_D_REQUIRES},
    {u"orrequires", 85, TK_D_ORREQUIRES}, {u"export", 100, TK_D_EXPORT},
    {u"externally", 101, TK_D_EXTERNALLY}, {u"from", 103, TK_D_FROM},
    {u"options", 108, TK_D_OPTIONS},
};

struct OperatorEntry {
  std::u16string_view text;
  int kind;
  int token;
};

inline constexpr OperatorEntry operatorTable[] = {
    {u"*", 7, TK_MULOP},     {u"^", 8, TK_CARET},      {u"/", 9, TK_MULOP},     {u"+", 14, TK_PLUS},
    {u"-", 15, TK_MINUS},    {u"=", 16, TK_RELOP},     {u"<>", 17, TK_RELOP},   {u"><", 18, TK_RELOP},
    {u">", 19, TK_RELOP},    {u"<", 20, TK_RELOP},     {u">=", 21, TK_RELOP},   {u"<=", 22, TK_RELOP},
    {u":=", 23, TK_ASSIGN},  {u":-", 24, TK_IF_BODY},  {u";", 25, TK_SEMICOLON}, {u",", 26, TK_COMMA},
    {u"|", 27, TK_BAR},      {u"!", 28, TK_CUT},       {u":", 29, TK_COLON},    {u"::", 30, TK_DCOLON},
    {u"(", 31, TK_LPAR},     {u")", 32, TK_RPAR},      {u"[", 33, TK_LBRACK},   {u"]", 34, TK_RBRACK},
    {u"$", 35, TK_DOLLAR},   {u".", 36, TK_DOT},       {u"..", 37, TK_DOTDOT},  {u"...", 38, TK_ELLIPSIS},
    {u"->", 39, TK_ARROW},   {u"\\", 40, TK_BACKSLASH}, {u"_", 45, TK_UNDERSCORE}, {u"||", 102, TK_DBAR},
    {u"==", 112, TK_RELOP},
};

// The tokens at which resynchronization after an error stops (section-level
// keywords and every directive).
bool isSectionLevelToken(int token);

}  // namespace zrk::compilerC
