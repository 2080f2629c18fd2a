//===- BytecodeHazards.h - Bytecode that MLIR's reader would not survive --===//
//
// Reads the structure of bytecode before MLIR does: finds what MLIR's reader
// would loop on forever, or allocate without bound, or write past the end
// of (an attribute or type that holds itself, a count of elements larger
// than the bytes left to encode them), and the attributes and types it keeps
// as text.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_TOOLS_NEXIL_OPT_BYTECODEHAZARDS_H
#define NEXIL_TOOLS_NEXIL_OPT_BYTECODEHAZARDS_H

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/StringRef.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nexil_opt {

/// What in `bytecode` MLIR's reader would not survive, said in a sentence
/// that ends in what the reader would do; none where the bytecode shows
/// nothing of the kind, or where its structure cannot be read, which MLIR's
/// reader then reports itself.
std::optional<std::string> findReaderHazard(llvm::ArrayRef<uint8_t> bytecode);

/// Calls `fn` on the text of each attribute and type that `bytecode` keeps
/// as text, which MLIR's reader parses with its text parser; false where
/// its structure cannot be read, which MLIR's reader then reports itself.
bool forEachTextElement(llvm::ArrayRef<uint8_t> bytecode,
                        llvm::function_ref<void(llvm::StringRef)> fn);

} // namespace nexil_opt

#endif // NEXIL_TOOLS_NEXIL_OPT_BYTECODEHAZARDS_H
