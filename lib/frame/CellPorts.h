//===- CellPorts.h - Fixed port tables of cells -----------------*- C++ -*-===//
//
// A cell with a fixed set of ports describes them once, as a table; the
// three port lists of CellInterface are read off that table, and one macro
// defines a table cell's port and naming members.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_LIB_FRAME_CELLPORTS_H
#define NEXIL_LIB_FRAME_CELLPORTS_H

#include "Internal.h"
#include "nexil/PortModel.h"

#include "mlir/IR/BuiltinAttributes.h"
#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"

/// One port of a cell's table: its name, direction and, for an interface
/// port, the marker key ("go", "done", "clk", "reset") with its value.
struct CellPortSpec {
  llvm::StringRef name;
  orvex::nexil::Direction direction;
  llvm::StringRef marker = {};
  int64_t markerValue = 1;
};

/// The ports of the two-input cells: inputs left and right, output out.
inline constexpr CellPortSpec kLeftRightOutPorts[] = {
    {"left", orvex::nexil::Input},
    {"right", orvex::nexil::Input},
    {"out", orvex::nexil::Output}};

/// Appends the names of `ports` to `names`.
void appendTablePortNames(llvm::ArrayRef<CellPortSpec> ports,
                          llvm::SmallVectorImpl<llvm::StringRef> &names);
/// Appends the directions of `ports` to `directions`.
void appendTablePortDirections(
    llvm::ArrayRef<CellPortSpec> ports,
    llvm::SmallVectorImpl<orvex::nexil::Direction> &directions);
/// Appends one dictionary per port of `ports` to `attributes`: the marker
/// with its value as an integer attribute of `markerType`, or the empty
/// dictionary for a port without one.
void appendTablePortAttributes(
    llvm::ArrayRef<CellPortSpec> ports, mlir::Type markerType,
    llvm::SmallVectorImpl<mlir::DictionaryAttr> &attributes);

/// The port names of a cell with the fixed table `ports`.
llvm::SmallVector<llvm::StringRef>
getTablePortNames(llvm::ArrayRef<CellPortSpec> ports);
/// The port directions of a cell with the fixed table `ports`.
llvm::SmallVector<orvex::nexil::Direction>
getTablePortDirections(llvm::ArrayRef<CellPortSpec> ports);
/// The port dictionaries of a cell with the fixed table `ports`, whose
/// markers hold 1 : i1.
llvm::SmallVector<mlir::DictionaryAttr>
getTablePortAttributes(mlir::MLIRContext *context,
                       llvm::ArrayRef<CellPortSpec> ports);

/// The members of CellInterface and OpAsmOpInterface of the cell `Op` whose
/// ports are the table `ports` and whose isCombinational answer is
/// `combinational`. Every call builds fresh lists.
#define NEXIL_DEFINE_TABLE_CELL(Op, ports, combinational)                      \
  ::llvm::SmallVector<::llvm::StringRef> Op::portNames() {                     \
    return getTablePortNames(ports);                                           \
  }                                                                            \
  ::llvm::SmallVector<::orvex::nexil::Direction> Op::portDirections() {        \
    return getTablePortDirections(ports);                                      \
  }                                                                            \
  ::llvm::SmallVector<::mlir::DictionaryAttr> Op::portAttributes() {           \
    return getTablePortAttributes(getContext(), ports);                        \
  }                                                                            \
  bool Op::isCombinational() { return combinational; }                         \
  void Op::getAsmResultNames(::mlir::OpAsmSetValueNameFn setNameFn) {          \
    getCellAsmResultNames(setNameFn, *this, portNames());                      \
  }

#endif // NEXIL_LIB_FRAME_CELLPORTS_H
