//===- CombinationalCells.td - Combinational library cells --*- tablegen -*-===//
//
// The 27 combinational library cells: two-input arithmetic, logic and shift
// cells, comparisons, one-input cells and the multiplexer. Each family is one
// class; its port tables and the width checks live in lib/cells/combinational.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_COMBINATIONAL_CELLS_TD
#define NEXIL_COMBINATIONAL_CELLS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/OpAsmInterface.td"

// The two named ports carry the same type.
class Nexil_CombSameType<string lhs, string rhs>
    : TypesMatchWith<"lhs and rhs types should be equivalent", lhs, rhs,
                     "$_self">;

// A combinational library cell built from its instance name and its port
// types, in port order. `predicates` are the family's type equalities.
class Nexil_CombLibOp<string mnemonic, list<Trait> predicates = []>
    : Nexil_Op<mnemonic, !listconcat([Combinational], predicates, [
          DeclareOpInterfaceMethods<CellInterface>,
          DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>
      ])> {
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
// Two-input arithmetic, logic and shift cells
//===----------------------------------------------------------------------===//

// Inputs left and right and the output out, all of one non-token type.
class Nexil_BinaryLibOp<string mnemonic>
    : Nexil_CombLibOp<mnemonic, [Nexil_CombSameType<"left", "out">,
                                 Nexil_CombSameType<"left", "right">]> {
  let results = (outs Nexil_AnyNonToken:$left, Nexil_AnyNonToken:$right,
                      Nexil_AnyNonToken:$out);
}

def AddLibOp : Nexil_BinaryLibOp<"std_add"> {
  let summary = "An adder";
  let description = [{
    The sum of `left` and `right`:

    ```mlir
    %c.left, %c.right, %c.out = nexil.std_add @c : i32, i32, i32
    ```
  }];
}

def SubLibOp : Nexil_BinaryLibOp<"std_sub"> {
  let summary = "A subtractor";
  let description = [{
    The difference of `left` and `right`.
  }];
}

def ShruLibOp : Nexil_BinaryLibOp<"std_shru"> {
  let summary = "An unsigned right shift";
  let description = [{
    Shifts `left` right by `right` bits, filling with zeros.
  }];
}

def RshLibOp : Nexil_BinaryLibOp<"std_rsh"> {
  let summary = "A right shift";
  let description = [{
    Shifts `left` right by `right` bits.
  }];
}

def SrshLibOp : Nexil_BinaryLibOp<"std_srsh"> {
  let summary = "A signed right shift";
  let description = [{
    Shifts `left` right by `right` bits, repeating the sign bit.
  }];
}

def LshLibOp : Nexil_BinaryLibOp<"std_lsh"> {
  let summary = "A left shift";
  let description = [{
    Shifts `left` left by `right` bits.
  }];
}

def AndLibOp : Nexil_BinaryLibOp<"std_and"> {
  let summary = "A bitwise and";
  let description = [{
    The bitwise and of `left` and `right`.
  }];
}

def OrLibOp : Nexil_BinaryLibOp<"std_or"> {
  let summary = "A bitwise or";
  let description = [{
    The bitwise or of `left` and `right`.
  }];
}

def XorLibOp : Nexil_BinaryLibOp<"std_xor"> {
  let summary = "A bitwise exclusive or";
  let description = [{
    The bitwise exclusive or of `left` and `right`.
  }];
}

#endif // NEXIL_COMBINATIONAL_CELLS_TD
