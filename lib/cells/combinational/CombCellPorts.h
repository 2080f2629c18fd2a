//===- CombCellPorts.h - Port tables of the combinational cells -*- C++ -*-===//
//
// Every combinational cell has a fixed port table without interface ports.
// One macro defines its CellInterface and OpAsmOpInterface members from the
// table's names and directions.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_LIB_CELLS_COMBINATIONAL_COMBCELLPORTS_H
#define NEXIL_LIB_CELLS_COMBINATIONAL_COMBCELLPORTS_H

#include "../../frame/Internal.h"
#include "nexil/CombinationalCells.h"

#include <iterator>

/// One empty dictionary per port: no combinational cell port is an interface
/// port.
llvm::SmallVector<mlir::DictionaryAttr>
getEmptyPortAttributes(mlir::MLIRContext *context, size_t numPorts);

/// The members of CellInterface and OpAsmOpInterface of the combinational
/// cell `Op` whose ports are named `names` and go in `directions`, two
/// arrays of one length. Every call builds fresh lists.
#define NEXIL_DEFINE_COMB_CELL(Op, names, directions)                          \
  ::llvm::SmallVector<::llvm::StringRef> Op::portNames() {                     \
    return {std::begin(names), std::end(names)};                               \
  }                                                                            \
  ::llvm::SmallVector<::orvex::nexil::Direction> Op::portDirections() {        \
    return {std::begin(directions), std::end(directions)};                     \
  }                                                                            \
  ::llvm::SmallVector<::mlir::DictionaryAttr> Op::portAttributes() {           \
    return getEmptyPortAttributes(getContext(), std::size(names));             \
  }                                                                            \
  bool Op::isCombinational() { return true; }                                  \
  void Op::getAsmResultNames(::mlir::OpAsmSetValueNameFn setNameFn) {          \
    getCellAsmResultNames(setNameFn, *this, portNames());                      \
  }

#endif // NEXIL_LIB_CELLS_COMBINATIONAL_COMBCELLPORTS_H
