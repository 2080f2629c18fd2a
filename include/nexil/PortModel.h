//===- PortModel.h - Ports of components and cells --------------*- C++ -*-===//
//
// The port record shared by components and cells, the direction of a port,
// and the packed direction attribute of a component.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_PORTMODEL_H
#define NEXIL_PORTMODEL_H

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/Types.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"

#include <cstdint>

namespace orvex {
namespace nexil {

/// The direction of a port of a component or cell.
enum Direction : uint32_t { Input = 0, Output = 1 };

/// One port of a component or cell.
struct PortInfo {
  mlir::StringAttr name;
  mlir::Type type;
  Direction direction;
  /// Marker keys ("go", "done", "clk", "reset") and other attributes. Null
  /// for a cell port for which the cell supplies no dictionary; a null
  /// dictionary reads as an empty one.
  mlir::DictionaryAttr attributes;

  /// Whether `attributes` has an entry named exactly `identifier`.
  bool hasAttribute(llvm::StringRef identifier) const;

  /// The names of the entries of `attributes`, in dictionary order.
  llvm::SmallVector<llvm::StringRef> getAllIdentifiers() const;
};

namespace direction {

/// The direction of a port that is an output (`isOutput`) or an input.
Direction get(bool isOutput);

/// The packed direction attribute of `numInputs` inputs followed by
/// `numOutputs` outputs: bit i of the signless result is set when port i is
/// an output.
mlir::IntegerAttr packAttribute(mlir::MLIRContext *context,
                                unsigned long numInputs,
                                unsigned long numOutputs);

} // namespace direction
} // namespace nexil
} // namespace orvex

#endif // NEXIL_PORTMODEL_H
