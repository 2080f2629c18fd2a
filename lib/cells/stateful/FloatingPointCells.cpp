//===- FloatingPointCells.cpp - IEEE 754 floating-point cells -------------===//
//
// Port tables, result naming and the FloatingPointOpInterface answers of
// the six IEEE 754 cells.
//
//===----------------------------------------------------------------------===//

#include "../../frame/CellPorts.h"
#include "nexil/StatefulCells.h"

using namespace mlir;
using namespace orvex::nexil;

// Describes the ports of the floating-point cells as constant tables and turns each table into the
// member functions of one operation through a macro. A row holds the port name, its direction and,
// for clk, reset, go and done, a marker of the same text. Ports are matched to the operation's
// results by position, so the rows must keep the order of the results: here left is result 5 and
// out is result 8.
static constexpr CellPortSpec addPorts[] = {
    {"clk", Input, "clk"},    {"reset", Input, "reset"},
    {"go", Input, "go"},      {"control", Input},
    {"subOp", Input},         {"left", Input},
    {"right", Input},         {"roundingMode", Input},
    {"out", Output},          {"exceptionalFlags", Output},
    {"done", Output, "done"},
};

// There is no subOp row here, so the later ports sit one place earlier than in addPorts: left is
// result 4 and out is result 7.
static constexpr CellPortSpec mulPorts[] = {
    {"clk", Input, "clk"},
    {"reset", Input, "reset"},
    {"go", Input, "go"},
    {"control", Input},
    {"left", Input},
    {"right", Input},
    {"roundingMode", Input},
    {"out", Output},
    {"exceptionalFlags", Output},
    {"done", Output, "done"},
};

// The comparison answers on four separate outputs, results 6 to 9, instead of one out port, and
// takes neither control nor roundingMode.
static constexpr CellPortSpec comparePorts[] = {
    {"clk", Input, "clk"},
    {"reset", Input, "reset"},
    {"go", Input, "go"},
    {"left", Input},
    {"right", Input},
    {"signaling", Input},
    {"lt", Output},
    {"eq", Output},
    {"gt", Output},
    {"unordered", Output},
    {"exceptionalFlags", Output},
    {"done", Output, "done"},
};

// With a single operand, in is result 3 and out is result 5; signedOut is an input despite its
// name.
static constexpr CellPortSpec fpToIntPorts[] = {
    {"clk", Input, "clk"},    {"reset", Input, "reset"},
    {"go", Input, "go"},      {"in", Input},
    {"signedOut", Input},     {"out", Output},
    {"done", Output, "done"},
};

static constexpr CellPortSpec intToFpPorts[] = {
    {"clk", Input, "clk"},    {"reset", Input, "reset"},
    {"go", Input, "go"},      {"in", Input},
    {"signedIn", Input},      {"out", Output},
    {"done", Output, "done"},
};

// Row for row this has the directions of addPorts, and only the name at position 4 differs, sqrtOp
// instead of subOp.
static constexpr CellPortSpec divSqrtPorts[] = {
    {"clk", Input, "clk"},    {"reset", Input, "reset"},
    {"go", Input, "go"},      {"control", Input},
    {"sqrtOp", Input},        {"left", Input},
    {"right", Input},         {"roundingMode", Input},
    {"out", Output},          {"exceptionalFlags", Output},
    {"done", Output, "done"},
};

/// The members of CellInterface, OpAsmOpInterface and
/// FloatingPointOpInterface of a floating-point cell whose port table is
/// `ports` and whose implementing library cell is `libraryName`. None counts
/// as combinational, not even the conversions that carry the trait.
#define NEXIL_DEFINE_IEEE754_CELL(Op, ports, libraryName)                      \
  NEXIL_DEFINE_TABLE_CELL(Op, ports, false)                                    \
  FloatingPointStandard Op::getFloatingPointStandard() {                       \
    return FloatingPointStandard::IEEE754;                                     \
  }                                                                            \
  std::string Op::getNexilLibraryName() { return libraryName; }

// Each operation must be paired with its own table. Swapping addPorts and divSqrtPorts would still
// compile and keep the port count of eleven, leaving just one wrong port name.
NEXIL_DEFINE_IEEE754_CELL(AddFOpIEEE754, addPorts, "std_addFN")
NEXIL_DEFINE_IEEE754_CELL(MulFOpIEEE754, mulPorts, "std_mulFN")
NEXIL_DEFINE_IEEE754_CELL(CompareFOpIEEE754, comparePorts, "std_compareFN")
NEXIL_DEFINE_IEEE754_CELL(FpToIntOpIEEE754, fpToIntPorts, "std_fpToInt")
NEXIL_DEFINE_IEEE754_CELL(IntToFpOpIEEE754, intToFpPorts, "std_intToFp")
NEXIL_DEFINE_IEEE754_CELL(DivSqrtOpIEEE754, divSqrtPorts, "std_divSqrtFN")

#undef NEXIL_DEFINE_IEEE754_CELL
