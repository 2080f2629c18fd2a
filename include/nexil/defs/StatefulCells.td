//===- StatefulCells.td - Stateful, pipelined, FP cells -----*- tablegen -*-===//
//
// The register, the two memories, the pipelined multiply, divide and
// remainder cells and the IEEE 754 floating-point cells. Every one is a cell
// whose results are its ports; the port tables live in lib/cells/stateful.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_STATEFUL_CELLS_TD
#define NEXIL_STATEFUL_CELLS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/OpAsmInterface.td"

// The two named results carry the same type.
class Nexil_StatefulSameType<string lhs, string rhs>
    : TypesMatchWith<"lhs and rhs types should be equivalent", lhs, rhs,
                     "$_self">;

// The traits every cell of this file ends with: its port queries and the
// naming of its results after its ports.
defvar Nexil_StatefulCellTraits = [
  DeclareOpInterfaceMethods<CellInterface>,
  DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>
];

// A cell built from its instance name and its port types, in port order.
class Nexil_StatefulCellOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, !listconcat(traits, Nexil_StatefulCellTraits)> {
  let arguments = (ins SymbolNameAttr:$sym_name);
  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$instanceName,
                   "::mlir::TypeRange":$resultTypes), [{
      $_state.addAttribute("sym_name", $_builder.getStringAttr(instanceName));
      $_state.addTypes(resultTypes);
    }]>
  ];
  let assemblyFormat = "$sym_name attr-dict `:` type(results)";
}

//===----------------------------------------------------------------------===//
// Register
//===----------------------------------------------------------------------===//

def RegisterOp : Nexil_StatefulCellOp<"register", [
    Nexil_StatefulSameType<"in", "out">]> {
  let summary = "A register";
  let description = [{
    A storage element of any non-token data type. `write_en` is its go port
    and `done` its done port:

    ```mlir
    %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done =
        nexil.register @r : i32, i1, i1, i1, i32, i1
    ```
  }];
  let results = (outs Nexil_AnyNonToken:$in, I1:$write_en, I1:$clk,
                      I1:$reset, Nexil_AnyNonToken:$out, I1:$done);
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$instanceName, "size_t":$width)>,
    OpBuilder<(ins "::llvm::StringRef":$instanceName, "::mlir::Type":$type)>
  ];
}

#endif // NEXIL_STATEFUL_CELLS_TD
