//===- TextNesting.cpp - Nesting depth of MLIR text -----------------------===//
//
// The scan reads a chunk as MLIR's Lexer.cpp does, wherever a bracket can
// hide: a "//" comment ends at a line feed or a carriage return; a string
// ends at its closing quote, or with an error at a line feed, vertical tab
// or form feed; an escape is one of \" \\ \n \t or two hex digits; a NUL
// inside the buffer is blank; "->" closes nothing, but a prefixed
// identifier takes a trailing "-", so that `!t->` closes with its ">".
// MLIR parses no further after a lexical error, and neither does the scan;
// errors of the grammar, such as a mismatched bracket, it does not see.
//
// The body of a dialect type or attribute (`!d.t<...>`, `#d<...>`) is read
// twice: first by the parser's body scan, which balances brackets, lexes
// strings and knows no comments, then, for a registered dialect, by the
// dialect's own parser with the lexer from the body's start, which may
// read on past the body's end where a "//" hid it; the scan follows both,
// registered or not. The two agree but where a "//" or an identifier's
// trailing "-" lies inside a body; there the scan follows them apart, as
// readings at their own positions, and joins them where they meet again.
//
// An alias (`#a = [...]`, `!t = ...`) is as deep where it is used as its
// definition: a chain of aliases builds an attribute or type nested as
// deep as its text would be written out. An alias used as the bare result
// of a function type is one level deeper, in the parentheses MLIR prints
// around a function type's function result.
//
// MLIR's parser and printer recurse over affine expressions once for each
// operator, where no bracket shows it: in the body of `affine_map<...>` or
// `affine_set<...>` each operator counts a level until the "," or bracket
// that ends its expression.
//
//===----------------------------------------------------------------------===//

#include "TextNesting.h"

#include "llvm/ADT/StringExtras.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/StringSet.h"

#include <algorithm>
#include <cstdint>
#include <optional>

using llvm::StringRef;

namespace nexil_opt {

llvm::SmallVector<StringRef> splitAtMarker(StringRef text, StringRef marker) {
  // As MLIR's splitAndProcessBuffer: split at the marker less its last two
  // characters, and cut where the piece after starts with those two, holds
  // more and does not go on with a "0"; a piece that does not is a near
  // miss and joins the one before. The first non-empty piece starts a
  // chunk as it is.
  constexpr size_t checkLen = 2;
  if (marker.size() <= checkLen)
    return {text};
  llvm::SmallVector<StringRef, 8> pieces;
  text.split(pieces, marker.drop_back(checkLen));
  llvm::SmallVector<StringRef> chunks;
  StringRef prev;
  for (StringRef piece : pieces) {
    if (prev.empty()) {
      prev = piece;
      continue;
    }
    if (piece.starts_with(marker.take_back(checkLen)) &&
        piece.size() > checkLen && piece[checkLen] != '0') {
      chunks.push_back(prev);
      prev = piece.drop_front(checkLen);
    } else {
      prev = StringRef(prev.data(),
                       prev.size() + marker.size() - checkLen + piece.size());
    }
  }
  if (!prev.empty())
    chunks.push_back(prev);
  return chunks;
}

namespace {
/// The alias whose definition a reading is in: its name with the sigil,
/// the nesting its definition starts at, and whether the value still wants
/// a term (after "=", ":" or an operator).
struct Alias {
  StringRef name;
  size_t base = 0;
  bool wantsTerm = false;
};

/// A dialect symbol body whose body scan is still open. It ends where the
/// reading's bracket count falls back to `closeLevel`; the lexer then reads
/// on at `outerDepth`, in the alias definition it was in.
struct Body {
  int64_t closeLevel;
  size_t outerDepth;
  Alias alias;
  /// The largest `outerDepth - closeLevel` of this body and those below
  /// it: the deepest of them is nested `level + deepestBelow` deep.
  int64_t deepestBelow = 0;
  /// The deepest nesting met while this body was innermost or since, which
  /// an alias defined as this body prints as.
  size_t peak = 0;
};

/// One way MLIR reads the chunk from `ptr` on: with the lexer, where
/// `lexes`, and with the body scans of `bodies`, innermost last, which read
/// the same way as the lexer but for comments.
struct Reading {
  const char *ptr;
  bool lexes = true;
  /// The nesting as the lexer reads it.
  size_t depth = 0;
  Alias alias;
  /// The brackets the reading counted, opened less closed.
  int64_t level = 0;
  llvm::SmallVector<Body, 0> bodies;
  /// Whether the last token was "->".
  bool afterArrow = false;
  /// Whether the last token was `affine_map` or `affine_set`.
  bool affineKeyword = false;
  /// In an affine body, the operators met at each of its bracket levels
  /// since that level's last ",", outermost first, and their sum.
  llvm::SmallVector<size_t, 0> affineTerms;
  size_t affineDepth = 0;

  void pushBody(Body body) {
    body.deepestBelow = static_cast<int64_t>(body.outerDepth) - body.closeLevel;
    if (!bodies.empty())
      body.deepestBelow =
          std::max(body.deepestBelow, bodies.back().deepestBelow);
    bodies.push_back(body);
  }
};

bool isIdentifierChar(char c) {
  return llvm::isAlnum(c) || c == '_' || c == '$' || c == '.';
}
bool isPunct(char c) { return c == '$' || c == '.' || c == '_' || c == '-'; }

class Scanner {
public:
  explicit Scanner(StringRef chunk)
      : end(chunk.end()), readings(1, Reading{chunk.begin()}) {}

  ChunkNesting scan();

private:
  // Lexer.cpp's helpers, each from just past the characters that start
  // what it reads, returning the position after it.
  const char *skipComment(const char *ptr) const;
  const char *lexString(const char *ptr);
  const char *lexPrefixedIdentifier(const char *ptr) const;
  const char *lexBareIdentifier(const char *ptr) const;
  const char *skipBlanks(const char *ptr) const;

  bool step(Reading &r, std::optional<Reading> &split);
  void lexSigil(Reading &r, std::optional<Reading> &split, bool afterArrow);
  void lexIdentifier(Reading &r);
  void countAffineOperator(Reading &r);
  void open(Reading &r);
  void close(Reading &r);
  void meet(Reading &r, size_t depth);
  void meet(const Alias &alias, size_t depth);
  void join(Alias &into, const Alias &from);
  void join(Reading &into, Reading &from);

  char peek(const char *ptr) const { return ptr == end ? '\0' : *ptr; }

  const char *end;
  llvm::SmallVector<Reading, 2> readings;
  llvm::StringMap<size_t> aliasDepths;
  /// The aliases whose value is a function type.
  llvm::StringSet<> functionAliases;
  ChunkNesting result;
};
} // namespace

/// Past the line end that ends a comment; at the chunk's end, MLIR's lexer
/// ends it too.
const char *Scanner::skipComment(const char *ptr) const {
  while (ptr != end) {
    char c = *ptr++;
    if (c == '\n' || c == '\r')
      return ptr;
  }
  return end;
}

/// Past the closing quote, or null where the lexer reports an error or
/// reads on past the chunk's end, which ends no string for it.
const char *Scanner::lexString(const char *ptr) {
  while (ptr != end) {
    switch (*ptr++) {
    case '"':
      return ptr;
    case '\n':
    case '\v':
    case '\f':
      return nullptr;
    case '\\':
      if (ptr == end)
        break;
      if (*ptr == '"' || *ptr == '\\' || *ptr == 'n' || *ptr == 't') {
        ++ptr;
        continue;
      }
      if (!llvm::isHexDigit(*ptr) || (++ptr != end && !llvm::isHexDigit(*ptr)))
        return nullptr;
      if (ptr != end)
        ++ptr;
      continue;
    default:
      continue;
    }
  }
  result.readsPastEnd = true;
  return nullptr;
}

/// Past the suffix of a `#`, `!`, `%` or `^` identifier: digits, or a
/// letter or punctuation and then those or digits. At `ptr` where there is
/// none, which is an error MLIR stops at.
const char *Scanner::lexPrefixedIdentifier(const char *ptr) const {
  if (ptr != end && llvm::isDigit(*ptr)) {
    while (ptr != end && llvm::isDigit(*ptr))
      ++ptr;
  } else if (ptr != end && (llvm::isAlpha(*ptr) || isPunct(*ptr))) {
    while (ptr != end && (llvm::isAlnum(*ptr) || isPunct(*ptr)))
      ++ptr;
  }
  return ptr;
}

/// Past a bare identifier, keyword or number, whose characters hold no
/// bracket.
const char *Scanner::lexBareIdentifier(const char *ptr) const {
  while (ptr != end && isIdentifierChar(*ptr))
    ++ptr;
  return ptr;
}

/// Past blanks and comments.
const char *Scanner::skipBlanks(const char *ptr) const {
  while (ptr != end) {
    if (*ptr == ' ' || *ptr == '\t' || *ptr == '\n' || *ptr == '\r')
      ++ptr;
    else if (*ptr == '/' && peek(ptr + 1) == '/')
      ptr = skipComment(ptr + 2);
    else
      break;
  }
  return ptr;
}

/// Counts `depth` as met by the lexer, in the alias definition it is in.
void Scanner::meet(Reading &r, size_t depth) {
  result.depth = std::max(result.depth, depth);
  meet(r.alias, depth);
}

/// Counts `depth` as met in the value of `alias`, at once: a use further on
/// reads as deep as the value so far.
void Scanner::meet(const Alias &alias, size_t depth) {
  if (alias.name.empty() || depth < alias.base)
    return;
  size_t &aliasDepth = aliasDepths[alias.name];
  aliasDepth = std::max(aliasDepth, depth - alias.base);
}

void Scanner::join(Alias &into, const Alias &from) {
  if (into.name.empty()) {
    into = from;
  } else if (into.name == from.name) {
    into.base = std::min(into.base, from.base);
    into.wantsTerm |= from.wantsTerm;
  }
}

void Scanner::open(Reading &r) {
  ++r.level;
  if (r.lexes) {
    ++r.depth;
    if (!r.affineTerms.empty() || std::exchange(r.affineKeyword, false))
      r.affineTerms.push_back(0);
    meet(r, r.depth + r.affineDepth);
  }
  if (r.bodies.empty())
    return;
  size_t depth = r.level + r.bodies.back().deepestBelow;
  result.depth = std::max(result.depth, depth);
  r.bodies.back().peak = std::max(r.bodies.back().peak, depth);
}

void Scanner::close(Reading &r) {
  --r.level;
  if (r.lexes && r.depth)
    --r.depth;
  if (r.lexes && !r.affineTerms.empty())
    r.affineDepth -= r.affineTerms.pop_back_val();
  if (r.bodies.empty() || r.level != r.bodies.back().closeLevel)
    return;
  // The body scan ends; the lexer reads on after the body.
  Body body = r.bodies.pop_back_val();
  if (!r.bodies.empty())
    r.bodies.back().peak = std::max(r.bodies.back().peak, body.peak);
  meet(body.alias, body.peak);
  if (!r.lexes) {
    r.lexes = true;
    r.depth = body.outerDepth;
    r.alias = body.alias;
    return;
  }
  r.depth = std::max(r.depth, body.outerDepth);
  join(r.alias, body.alias);
}

/// Joins `from` into `into`, at the same position: each way of reading
/// the rest goes on once, as deep as the deeper of the two.
void Scanner::join(Reading &into, Reading &from) {
  if (from.lexes) {
    if (!into.lexes) {
      into.lexes = true;
      into.depth = from.depth;
      into.alias = from.alias;
    } else {
      into.depth = std::max(into.depth, from.depth);
      join(into.alias, from.alias);
    }
    into.afterArrow |= from.afterArrow;
    into.affineKeyword |= from.affineKeyword;
    if (from.affineDepth >= into.affineDepth &&
        from.affineTerms.size() >= into.affineTerms.size()) {
      into.affineTerms = std::move(from.affineTerms);
      into.affineDepth = from.affineDepth;
    }
  }
  if (from.bodies.empty())
    return;
  // The bodies of the two readings close where each counts; merge those of
  // the one with fewer into the other's, counted as it counts. Only those
  // that close no lower than any of them move.
  if (into.bodies.empty()) {
    into.bodies = std::move(from.bodies);
    into.level = from.level;
    return;
  }
  if (into.bodies.size() < from.bodies.size()) {
    std::swap(into.bodies, from.bodies);
    std::swap(into.level, from.level);
  }
  int64_t shift = into.level - from.level;
  for (Body &body : from.bodies)
    body.closeLevel += shift;
  size_t keep = into.bodies.size();
  while (keep &&
         into.bodies[keep - 1].closeLevel >= from.bodies.front().closeLevel)
    --keep;
  llvm::SmallVector<Body> upper(into.bodies.begin() + keep, into.bodies.end());
  into.bodies.truncate(keep);
  auto *a = upper.begin(), *b = from.bodies.begin();
  while (a != upper.end() || b != from.bodies.end()) {
    if (b == from.bodies.end() ||
        (a != upper.end() && a->closeLevel < b->closeLevel)) {
      into.pushBody(*a++);
    } else if (a == upper.end() || b->closeLevel < a->closeLevel) {
      into.pushBody(*b++);
    } else {
      a->outerDepth = std::max(a->outerDepth, b->outerDepth);
      a->peak = std::max(a->peak, b->peak);
      join(a->alias, b->alias);
      ++b;
      into.pushBody(*a++);
    }
  }
}

/// Moves the body scans of `r` into a reading of their own at `ptr`.
static Reading takeBodies(Reading &r, const char *ptr) {
  Reading bodies{ptr, /*lexes=*/false};
  bodies.level = r.level;
  bodies.bodies = std::move(r.bodies);
  r.bodies.clear();
  return bodies;
}

/// Counts an operator of an affine expression, as deep as those before it
/// in the same expression.
void Scanner::countAffineOperator(Reading &r) {
  if (!r.lexes || r.affineTerms.empty())
    return;
  ++r.affineTerms.back();
  meet(r, r.depth + ++r.affineDepth);
}

/// Reads a bare identifier, keyword or number with the lexer.
void Scanner::lexIdentifier(Reading &r) {
  const char *start = r.ptr;
  r.ptr = std::max(r.ptr + 1, lexBareIdentifier(r.ptr));
  if (!r.lexes)
    return;
  StringRef word(start, r.ptr - start);
  if (word == "mod" || word == "floordiv" || word == "ceildiv")
    countAffineOperator(r);
  r.affineKeyword = word == "affine_map" || word == "affine_set";
}

/// Reads a `#`, `!`, `%` or `^` identifier with the lexer: an alias's
/// definition or use, or a dialect symbol whose body starts right after it.
void Scanner::lexSigil(Reading &r, std::optional<Reading> &split,
                       bool afterArrow) {
  const char *start = r.ptr;
  const char *idEnd = lexPrefixedIdentifier(start + 1);
  // The body scans read a trailing "-" and a ">" as "->".
  if (!r.bodies.empty() && idEnd[-1] == '-' && peek(idEnd) == '>')
    split = takeBodies(r, idEnd - 1);
  r.ptr = idEnd;
  if ((*start != '#' && *start != '!') || idEnd == start + 1)
    return;
  StringRef name(start, idEnd - start);
  if (peek(idEnd) == '<') {
    r.pushBody(Body{r.level, r.depth, r.alias});
    open(r);
    r.ptr = idEnd + 1;
    return;
  }
  // A use, unless the name is a dialect's; wherever "=" follows, also the
  // definition MLIR reads at the top level.
  if (!name.contains('.')) {
    auto it = aliasDepths.find(name);
    bool function = functionAliases.contains(name);
    if (it != aliasDepths.end())
      meet(r, r.depth + it->second + (afterArrow && function));
    if (function && !r.alias.name.empty() && r.depth == r.alias.base)
      functionAliases.insert(r.alias.name);
  }
  const char *next = skipBlanks(idEnd);
  if (peek(next) == '=') {
    r.alias = Alias{name, r.depth, true};
    meet(r.alias, r.depth);
    r.ptr = next + 1;
  }
}

/// Reads one token of `r`; false where the reading ends. A reading that
/// parts from `r` goes to `split`.
bool Scanner::step(Reading &r, std::optional<Reading> &split) {
  if (r.ptr == end)
    return false;
  char c = *r.ptr;
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
    ++r.ptr;
    return true;
  }
  if (c == '\0') {
    // Blank to the lexer, an error to a body scan.
    r.bodies.clear();
    ++r.ptr;
    return r.lexes;
  }
  char next = peek(r.ptr + 1);
  if (c == '/' && next == '/' && r.lexes) {
    // The body scans read on through the comment.
    if (!r.bodies.empty())
      split = takeBodies(r, r.ptr + 2);
    r.ptr = skipComment(r.ptr + 2);
    return true;
  }
  bool afterArrow = std::exchange(r.afterArrow, false);
  bool affineKeyword = std::exchange(r.affineKeyword, false);

  // At the top level a term ends an alias's value, unless the value wants
  // one or the token goes on with it.
  bool topLevel = r.lexes && !r.alias.name.empty() && r.depth == r.alias.base;
  if (topLevel && !r.alias.wantsTerm && !StringRef("([<:-+").contains(c) &&
      !(c == '{' && peek(r.ptr + 1) != '-'))
    r.alias = Alias();
  if (topLevel)
    r.alias.wantsTerm = c == ':' || c == '-' || c == '+';

  switch (c) {
  case '"':
    r.ptr = lexString(r.ptr + 1);
    return r.ptr;
  case '-':
    r.afterArrow = next == '>';
    if (!r.afterArrow)
      countAffineOperator(r);
    else if (topLevel && !r.alias.name.empty())
      functionAliases.insert(r.alias.name);
    r.ptr += r.afterArrow ? 2 : 1;
    return true;
  case '+':
  case '*':
    countAffineOperator(r);
    ++r.ptr;
    return true;
  case ',':
    if (r.lexes && !r.affineTerms.empty()) {
      r.affineDepth -= r.affineTerms.back();
      r.affineTerms.back() = 0;
    }
    ++r.ptr;
    return true;
  case '<':
    r.affineKeyword = affineKeyword;
    open(r);
    ++r.ptr;
    return true;
  case '{':
    open(r);
    // `{-#` starts a resource block.
    r.ptr += next == '-' && peek(r.ptr + 2) == '#' ? 3 : 1;
    return true;
  case '(':
  case '[':
    open(r);
    ++r.ptr;
    return true;
  case '}':
  case ')':
  case ']':
  case '>':
    close(r);
    ++r.ptr;
    return true;
  case '#':
    if (next == '-' && peek(r.ptr + 2) == '}') {
      // `#-}` ends a resource block.
      close(r);
      r.ptr += 3;
      return true;
    }
    [[fallthrough]];
  case '!':
  case '%':
  case '^':
    if (r.lexes) {
      lexSigil(r, split, afterArrow);
      return true;
    }
    ++r.ptr;
    return true;
  case '@':
    if (next == '"') {
      r.ptr = lexString(r.ptr + 2);
      return r.ptr;
    }
    r.ptr = r.lexes ? lexBareIdentifier(r.ptr + 1) : r.ptr + 1;
    return true;
  default:
    lexIdentifier(r);
    return true;
  }
}

ChunkNesting Scanner::scan() {
  while (!readings.empty()) {
    // Step the reading furthest behind, once joined with those at its
    // position.
    size_t i = 0;
    for (size_t j = 1; j < readings.size(); ++j)
      if (readings[j].ptr < readings[i].ptr)
        i = j;
    for (size_t j = readings.size(); j-- > 0;)
      if (j != i && readings[j].ptr == readings[i].ptr) {
        join(readings[i], readings[j]);
        readings.erase(readings.begin() + j);
        if (j < i)
          --i;
      }
    std::optional<Reading> split;
    if (!step(readings[i], split))
      readings.erase(readings.begin() + i);
    if (split)
      readings.push_back(std::move(*split));
  }
  return result;
}

ChunkNesting getChunkNesting(StringRef chunk) { return Scanner(chunk).scan(); }

} // namespace nexil_opt
