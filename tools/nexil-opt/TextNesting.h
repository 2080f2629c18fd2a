//===- TextNesting.h - Nesting depth of MLIR text -------------------------===//
//
// Measures how deep the brackets of MLIR text nest, reading the text as
// MLIR's lexer and parser do, so that the driver can refuse input deeper
// than its stack holds before MLIR's recursive parser sees it.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_TOOLS_NEXIL_OPT_TEXTNESTING_H
#define NEXIL_TOOLS_NEXIL_OPT_TEXTNESTING_H

#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"

#include <cstddef>

namespace nexil_opt {

/// The chunks MLIR's `-split-input-file` cuts `text` into at `marker`, each
/// parsed as a buffer of its own; all of `text` when `marker` is empty.
llvm::SmallVector<llvm::StringRef> splitAtMarker(llvm::StringRef text,
                                                 llvm::StringRef marker);

/// What MLIR's parser meets in one `-split-input-file` chunk.
struct ChunkNesting {
  /// The deepest nesting of "{", "(", "[" and "<" that MLIR's parser meets
  /// up to its first lexical error: outside comments and strings as MLIR's
  /// lexer ends them, with "->" closing nothing; in a dialect type or
  /// attribute body both as MLIR's body scan reads it, where "//" starts no
  /// comment, and as a dialect's parser reads it again with the lexer. An
  /// alias nests as deep where it is used as its definition does, plus the
  /// depth of the use.
  size_t depth = 0;
  /// Whether a string is still open at the chunk's end. MLIR's lexer then
  /// reads on past the chunk's end, unless the chunk ends the input, whose
  /// buffer ends in a NUL that stops it.
  bool readsPastEnd = false;
};

/// Scans the buffer `chunk` as MLIR's lexer and parser read it.
ChunkNesting getChunkNesting(llvm::StringRef chunk);

} // namespace nexil_opt

#endif // NEXIL_TOOLS_NEXIL_OPT_TEXTNESTING_H
