//===- TextNesting.cpp - Nesting depth of MLIR text -----------------------===//
//
// The scan follows MLIR's lexer wherever a bracket can hide: a "//" comment
// ends at a line feed or a carriage return; a string ends at its closing
// quote, or with an error at a line feed, vertical tab or form feed or at
// the end of the buffer; an escape is one of \" \\ \n \t or two hex digits;
// a NUL inside the buffer is blank. After a lexical error MLIR parses no
// further, so the scan may read on however it likes.
//
// The body of a dialect type or attribute is read by MLIR twice: first by a
// character scan that balances brackets, reads strings with the lexer and
// knows no comments, then, for a registered dialect, by the dialect's own
// parser with the lexer from the start of the body, which may read past the
// body's end where a "//" hid it. The scan therefore follows every reading
// at once: each "<" right after a "!" or "#" identifier forks a body
// reading off the lexer's, and readings in the same state merge, the deeper
// one counting.
//
//===----------------------------------------------------------------------===//

#include "TextNesting.h"

#include "llvm/ADT/StringExtras.h"

#include <algorithm>
#include <array>

using llvm::StringRef;

namespace nexil_opt {

llvm::SmallVector<StringRef> splitAtMarker(StringRef text, StringRef marker) {
  // As MLIR's splitAndProcessBuffer: split at the marker less its last two
  // characters, and cut where the piece after starts with those two and
  // holds more; a piece that does not joins the one before. The first
  // non-empty piece starts a chunk as it is.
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
        piece.size() > checkLen) {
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
/// One way of reading the text: the lexer's state and the nesting so far.
struct Reading {
  enum Mode : uint8_t { Code, Comment, String, Body };
  /// What the characters since a "!" or "#" in code were read as.
  enum Ident : uint8_t { NoIdent, Sigil, Digits, Word };

  Mode mode = Code;
  Ident ident = NoIdent;
  /// In a string: 1 after a backslash, 2 after a backslash and a hex digit.
  uint8_t escape = 0;
  /// Characters still to pass over as the rest of a two-character token.
  uint8_t skip = 0;
  /// The brackets open in the dialect body being scanned; a string inside
  /// the body returns to it.
  size_t bodyDepth = 0;
  size_t depth = 0;

  bool sameStateAs(const Reading &other) const {
    return mode == other.mode && ident == other.ident &&
           escape == other.escape && skip == other.skip &&
           bodyDepth == other.bodyDepth;
  }

  /// Continues after a lexical error as code.
  void recover() { *this = Reading{Code, NoIdent, 0, 0, 0, depth}; }
};

/// Beyond this many readings at once the scan stops telling them apart.
constexpr size_t kMaxReadings = 8;

bool isOpener(char c) { return c == '{' || c == '(' || c == '[' || c == '<'; }
bool isCloser(char c) { return c == '}' || c == ')' || c == ']' || c == '>'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordChar(char c) {
  return llvm::isAlnum(c) || c == '$' || c == '.' || c == '_' || c == '-';
}

/// The characters that can change a reading that is not inside an
/// identifier, an escape or a two-character token.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> table{};
  for (const char *c = "{([<})]>\"\\/-!#\n\r\v\f"; *c; ++c)
    table[static_cast<unsigned char>(*c)] = true;
  table[0] = true;
  return table;
}();

/// Reads `c`, followed by `next` (NUL at the end of the buffer); a body
/// reading forked off goes to `forks`.
void step(Reading &r, char c, char next, llvm::SmallVectorImpl<Reading> &forks,
          size_t &deepest) {
  if (r.skip) {
    --r.skip;
    return;
  }
  switch (r.mode) {
  case Reading::Comment:
    if (c == '\n' || c == '\r')
      r.mode = Reading::Code;
    return;

  case Reading::String:
    if (r.escape == 1) {
      if (c == '"' || c == '\\' || c == 'n' || c == 't')
        r.escape = 0;
      else if (llvm::isHexDigit(c))
        r.escape = 2;
      else
        r.recover();
      return;
    }
    if (r.escape == 2) {
      if (llvm::isHexDigit(c))
        r.escape = 0;
      else
        r.recover();
      return;
    }
    if (c == '"')
      r.mode = r.bodyDepth ? Reading::Body : Reading::Code;
    else if (c == '\\')
      r.escape = 1;
    else if (c == '\n' || c == '\v' || c == '\f')
      r.recover();
    return;

  case Reading::Body:
    if (c == '\0') {
      r.recover();
    } else if (isOpener(c)) {
      ++r.bodyDepth;
      deepest = std::max(deepest, ++r.depth);
    } else if (isCloser(c)) {
      if (r.depth)
        --r.depth;
      if (--r.bodyDepth == 0)
        r.mode = Reading::Code;
    } else if (c == '-' && next == '>') {
      r.skip = 1;
    } else if (c == '"') {
      r.mode = Reading::String;
    }
    return;

  case Reading::Code:
    break;
  }

  // The suffix of a "!" or "#" identifier: digits, or a word that may hold
  // "-", so that "!t->" ends in a ">".
  bool identEnded = false;
  switch (r.ident) {
  case Reading::Sigil:
    if (isDigit(c)) {
      r.ident = Reading::Digits;
      return;
    }
    if (isWordChar(c)) {
      r.ident = Reading::Word;
      return;
    }
    r.ident = Reading::NoIdent;
    break;
  case Reading::Digits:
  case Reading::Word:
    if (r.ident == Reading::Digits ? isDigit(c) : isWordChar(c))
      return;
    r.ident = Reading::NoIdent;
    identEnded = true;
    break;
  case Reading::NoIdent:
    break;
  }

  if (isOpener(c)) {
    deepest = std::max(deepest, ++r.depth);
    if (c == '<' && identEnded) {
      Reading body = r;
      body.mode = Reading::Body;
      body.bodyDepth = 1;
      forks.push_back(body);
    }
  } else if (isCloser(c)) {
    if (r.depth)
      --r.depth;
  } else if (c == '"') {
    r.mode = Reading::String;
  } else if (c == '/' && next == '/') {
    r.mode = Reading::Comment;
    r.skip = 1;
  } else if (c == '-' && next == '>') {
    r.skip = 1;
  } else if (c == '!' || c == '#') {
    r.ident = Reading::Sigil;
  }
}
} // namespace

static size_t getChunkNestingDepth(StringRef chunk) {
  llvm::SmallVector<Reading, 4> readings(1), forks;
  size_t deepest = 0;
  // Whether every reading passes over characters that are not special.
  bool quiet = true;
  for (size_t i = 0, e = chunk.size(); i < e; ++i) {
    char c = chunk[i];
    if (quiet && !kSpecial[static_cast<unsigned char>(c)])
      continue;
    char next = i + 1 < e ? chunk[i + 1] : '\0';
    // Readings that keep their modes keep their differences.
    bool modeChanged = false;
    for (Reading &r : readings) {
      Reading::Mode mode = r.mode;
      step(r, c, next, forks, deepest);
      modeChanged |= r.mode != mode;
    }
    if (!forks.empty()) {
      readings.append(forks.begin(), forks.end());
      forks.clear();
      modeChanged = true;
    }
    for (size_t a = 0; modeChanged && a + 1 < readings.size(); ++a)
      for (size_t b = readings.size() - 1; b > a; --b)
        if (readings[a].sameStateAs(readings[b])) {
          readings[a].depth = std::max(readings[a].depth, readings[b].depth);
          readings.erase(readings.begin() + b);
        }
    if (readings.size() > kMaxReadings) {
      // Too many readings to follow: count every opener from here on and
      // close nothing, which no reading exceeds.
      size_t depth = 0;
      for (const Reading &r : readings)
        depth = std::max(depth, r.depth);
      depth += llvm::count_if(chunk.drop_front(i + 1), isOpener);
      return std::max(deepest, depth);
    }
    quiet = llvm::all_of(readings, [](const Reading &r) {
      return r.ident == Reading::NoIdent && !r.escape && !r.skip;
    });
  }
  return deepest;
}

ChunkNesting getChunkNesting(StringRef chunk) {
  return {getChunkNestingDepth(chunk), false};
}

} // namespace nexil_opt
