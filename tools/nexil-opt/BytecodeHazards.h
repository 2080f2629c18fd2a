//===- BytecodeHazards.h - Bytecode that MLIR's reader would not survive --===//
//
// Finds, from the structure of bytecode alone and before MLIR reads it, what
// MLIR's reader would loop on forever, or allocate without bound, or write
// past the end of: an attribute or type that holds itself, and a count of
// elements larger than the bytes left to encode them.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_TOOLS_NEXIL_OPT_BYTECODEHAZARDS_H
#define NEXIL_TOOLS_NEXIL_OPT_BYTECODEHAZARDS_H

#include "llvm/ADT/ArrayRef.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nexil_opt {

/// What in `bytecode` MLIR's reader would not survive, said in a sentence
/// that ends in what the reader would do; none where the bytecode shows
/// nothing of the kind, or where its structure cannot be read, which MLIR's
/// reader then reports itself.
std::optional<std::string> findReaderHazard(llvm::ArrayRef<uint8_t> bytecode);

} // namespace nexil_opt

#endif // NEXIL_TOOLS_NEXIL_OPT_BYTECODEHAZARDS_H
