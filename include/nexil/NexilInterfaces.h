//===- NexilInterfaces.h - Op interfaces and traits -------------*- C++ -*-===//
//
// CellInterface, GroupInterface, ComponentInterface, IfInterface,
// FloatingPointOpInterface, the ControlLike and Combinational traits and the
// verifiers they attach.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_NEXILINTERFACES_H
#define NEXIL_NEXILINTERFACES_H

#include "nexil/PortModel.h"

#include "mlir/IR/Block.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/SymbolTable.h"

#include <string>

namespace orvex {
namespace nexil {

/// The standard a floating-point cell follows.
enum class FloatingPointStandard : uint32_t { IEEE754 = 0 };

/// Verifier of the CellInterface trait: a cell stands directly in a
/// component.
llvm::LogicalResult verifyCell(mlir::Operation *op);
/// Verifier of the ComponentInterface trait.
llvm::LogicalResult verifyComponent(mlir::Operation *op);
/// Verifier of the GroupInterface trait.
llvm::LogicalResult verifyGroupInterface(mlir::Operation *op);
/// Verifier of the IfInterface trait.
llvm::LogicalResult verifyIf(mlir::Operation *op);
/// Verifier of the ControlLike trait.
llvm::LogicalResult verifyControlLikeOp(mlir::Operation *op);

/// The port that a component body argument stands for.
PortInfo getPortInfo(mlir::BlockArgument arg);

/// Marks the operations of a control program.
template <typename ConcreteType>
class ControlLike : public mlir::OpTrait::TraitBase<ConcreteType, ControlLike> {
public:
  static llvm::LogicalResult verifyTrait(mlir::Operation *op) {
    return verifyControlLikeOp(op);
  }
};

/// Marks the cells that hold no state.
template <typename ConcreteType>
class Combinational
    : public mlir::OpTrait::TraitBase<ConcreteType, Combinational> {
public:
  static llvm::LogicalResult verifyTrait(mlir::Operation *) {
    return llvm::success();
  }
};

namespace detail {
/// The text of the cell's "sym_name", empty when it is absent or not a
/// string.
llvm::StringRef getCellInstanceName(mlir::Operation *op);
/// The position of `port` among the results of `op`; 0 when it is none.
unsigned getCellPortIndex(mlir::Operation *op, mlir::Value port);
/// One record per result of `op` from the cell's own port lists. Lists
/// shorter than the results never read past their end: a missing name is
/// empty, a missing direction `Input`, a missing dictionary null.
llvm::SmallVector<PortInfo>
getCellPortInfo(mlir::Operation *op, llvm::ArrayRef<llvm::StringRef> names,
                llvm::ArrayRef<Direction> directions,
                llvm::ArrayRef<mlir::DictionaryAttr> attributes);
/// The results of `op` whose direction is `dir`.
llvm::SmallVector<mlir::Value>
getCellPortsOfDirection(mlir::Operation *op,
                        llvm::ArrayRef<Direction> directions, Direction dir);
/// The results of `op` of direction `dir` that carry an interface marker.
llvm::SmallVector<mlir::Value>
filterCellInterfacePorts(mlir::Operation *op, llvm::ArrayRef<PortInfo> ports,
                         Direction dir);

/// The record of `port` on `cell`; port 0 for a value that is no result, an
/// empty record for a cell without ports.
template <typename CellOp>
PortInfo getCellPortAt(CellOp cell, mlir::Value port) {
  llvm::SmallVector<PortInfo> ports = cell.getPortInfo();
  unsigned index = getCellPortIndex(cell.getOperation(), port);
  if (index >= ports.size())
    return PortInfo{};
  return ports[index];
}
} // namespace detail

} // namespace nexil
} // namespace orvex

#include "nexil/defs/NexilInterfaces.h.inc"

#endif // NEXIL_NEXILINTERFACES_H
