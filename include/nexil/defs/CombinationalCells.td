//===- CombinationalCells.td - Combinational library cells -*- tablegen -*-===//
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

// A combinational library cell built from its instance name and its port
// types, in port order. `predicates` are the family's type equalities.
class Nexil_CombLibOp<string mnemonic, list<Trait> predicates = []>
    : Nexil_NamedCellOp<mnemonic, !listconcat([Combinational], predicates, [
          DeclareOpInterfaceMethods<CellInterface>,
          DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>
      ])>;

//===----------------------------------------------------------------------===//
// Two-input arithmetic, logic and shift cells
//===----------------------------------------------------------------------===//

// Inputs left and right and the output out, all of one non-token type.
class Nexil_BinaryLibOp<string mnemonic>
    : Nexil_CombLibOp<mnemonic, [Nexil_SameType<"left", "out">,
                                 Nexil_SameType<"left", "right">]> {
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
    The difference of `left` and `right`:

    ```mlir
    %sub.left, %sub.right, %sub.out = nexil.std_sub @sub : i32, i32, i32
    ```
  }];
}

def ShruLibOp : Nexil_BinaryLibOp<"std_shru"> {
  let summary = "An unsigned right shift";
  let description = [{
    Shifts `left` right by `right` bits, filling with zeros:

    ```mlir
    %sh.left, %sh.right, %sh.out = nexil.std_shru @sh : i16, i16, i16
    ```
  }];
}

def RshLibOp : Nexil_BinaryLibOp<"std_rsh"> {
  let summary = "A right shift";
  let description = [{
    Shifts `left` right by `right` bits:

    ```mlir
    %sh.left, %sh.right, %sh.out = nexil.std_rsh @sh : i16, i16, i16
    ```
  }];
}

def SrshLibOp : Nexil_BinaryLibOp<"std_srsh"> {
  let summary = "A signed right shift";
  let description = [{
    Shifts `left` right by `right` bits, repeating the sign bit:

    ```mlir
    %sh.left, %sh.right, %sh.out = nexil.std_srsh @sh : i16, i16, i16
    ```
  }];
}

def LshLibOp : Nexil_BinaryLibOp<"std_lsh"> {
  let summary = "A left shift";
  let description = [{
    Shifts `left` left by `right` bits:

    ```mlir
    %sh.left, %sh.right, %sh.out = nexil.std_lsh @sh : i16, i16, i16
    ```
  }];
}

def AndLibOp : Nexil_BinaryLibOp<"std_and"> {
  let summary = "A bitwise and";
  let description = [{
    The bitwise and of `left` and `right`:

    ```mlir
    %and.left, %and.right, %and.out = nexil.std_and @and : i8, i8, i8
    ```
  }];
}

def OrLibOp : Nexil_BinaryLibOp<"std_or"> {
  let summary = "A bitwise or";
  let description = [{
    The bitwise or of `left` and `right`:

    ```mlir
    %or.left, %or.right, %or.out = nexil.std_or @or : i8, i8, i8
    ```
  }];
}

def XorLibOp : Nexil_BinaryLibOp<"std_xor"> {
  let summary = "A bitwise exclusive or";
  let description = [{
    The bitwise exclusive or of `left` and `right`:

    ```mlir
    %xor.left, %xor.right, %xor.out = nexil.std_xor @xor : i8, i8, i8
    ```
  }];
}

//===----------------------------------------------------------------------===//
// Comparison cells
//===----------------------------------------------------------------------===//

// Inputs left and right of one non-token type and a one-bit output out.
class Nexil_CompareLibOp<string mnemonic>
    : Nexil_CombLibOp<mnemonic, [Nexil_SameType<"left", "right">]> {
  let results = (outs Nexil_AnyNonToken:$left, Nexil_AnyNonToken:$right,
                      I1:$out);
}

def LtLibOp : Nexil_CompareLibOp<"std_lt"> {
  let summary = "A less-than comparator";
  let description = [{
    Whether `left` is less than `right`:

    ```mlir
    %lt0.left, %lt0.right, %lt0.out = nexil.std_lt @lt0 : i32, i32, i1
    ```
  }];
}

def GtLibOp : Nexil_CompareLibOp<"std_gt"> {
  let summary = "A greater-than comparator";
  let description = [{
    Whether `left` is greater than `right`:

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_gt @cmp : i32, i32, i1
    ```
  }];
}

def EqLibOp : Nexil_CompareLibOp<"std_eq"> {
  let summary = "An equality comparator";
  let description = [{
    Whether `left` equals `right`:

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_eq @cmp : i32, i32, i1
    ```
  }];
}

def NeqLibOp : Nexil_CompareLibOp<"std_neq"> {
  let summary = "An inequality comparator";
  let description = [{
    Whether `left` differs from `right`:

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_neq @cmp : i32, i32, i1
    ```
  }];
}

def GeLibOp : Nexil_CompareLibOp<"std_ge"> {
  let summary = "A greater-or-equal comparator";
  let description = [{
    Whether `left` is greater than or equal to `right`:

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_ge @cmp : i32, i32, i1
    ```
  }];
}

def LeLibOp : Nexil_CompareLibOp<"std_le"> {
  let summary = "A less-or-equal comparator";
  let description = [{
    Whether `left` is less than or equal to `right`:

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_le @cmp : i32, i32, i1
    ```
  }];
}

def SltLibOp : Nexil_CompareLibOp<"std_slt"> {
  let summary = "A signed less-than comparator";
  let description = [{
    Whether `left` is less than `right`, as signed numbers:

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_slt @cmp : i32, i32, i1
    ```
  }];
}

def SgtLibOp : Nexil_CompareLibOp<"std_sgt"> {
  let summary = "A signed greater-than comparator";
  let description = [{
    Whether `left` is greater than `right`, as signed numbers:

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_sgt @cmp : i32, i32, i1
    ```
  }];
}

def SeqLibOp : Nexil_CompareLibOp<"std_seq"> {
  let summary = "A signed equality comparator";
  let description = [{
    Whether `left` equals `right`, as signed numbers. Not to be confused with
    the sequence "nexil.seq" or the sequential memory "nexil.seq_mem":

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_seq @cmp : i32, i32, i1
    ```
  }];
}

def SneqLibOp : Nexil_CompareLibOp<"std_sneq"> {
  let summary = "A signed inequality comparator";
  let description = [{
    Whether `left` differs from `right`, as signed numbers:

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_sneq @cmp : i32, i32, i1
    ```
  }];
}

def SgeLibOp : Nexil_CompareLibOp<"std_sge"> {
  let summary = "A signed greater-or-equal comparator";
  let description = [{
    Whether `left` is greater than or equal to `right`, as
    signed numbers:

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_sge @cmp : i32, i32, i1
    ```
  }];
}

def SleLibOp : Nexil_CompareLibOp<"std_sle"> {
  let summary = "A signed less-or-equal comparator";
  let description = [{
    Whether `left` is less than or equal to `right`, as signed
    numbers:

    ```mlir
    %cmp.left, %cmp.right, %cmp.out = nexil.std_sle @cmp : i32, i32, i1
    ```
  }];
}

//===----------------------------------------------------------------------===//
// One-input cells
//===----------------------------------------------------------------------===//

// The integer input in and the integer output out.
class Nexil_UnaryLibOp<string mnemonic, list<Trait> predicates = []>
    : Nexil_CombLibOp<mnemonic, predicates> {
  let results = (outs AnyInteger:$in, AnyInteger:$out);
}

def PadLibOp : Nexil_UnaryLibOp<"std_pad"> {
  let summary = "A zero extension";
  let description = [{
    Widens `in` to the strictly wider `out`:

    ```mlir
    %p.in, %p.out = nexil.std_pad @p : i8, i16
    ```
  }];
  let hasVerifier = 1;
}

def SliceLibOp : Nexil_UnaryLibOp<"std_slice"> {
  let summary = "A truncation";
  let description = [{
    Narrows `in` to the strictly narrower `out`:

    ```mlir
    %s.in, %s.out = nexil.std_slice @s : i16, i8
    ```
  }];
  let hasVerifier = 1;
}

def NotLibOp : Nexil_UnaryLibOp<"std_not"> {
  let summary = "A bitwise negation";
  let description = [{
    The bitwise negation of `in`. The widths of the two ports are not tied:

    ```mlir
    %not.in, %not.out = nexil.std_not @not : i8, i8
    ```
  }];
}

def WireLibOp : Nexil_UnaryLibOp<"std_wire", [
    Nexil_SameType<"in", "out">]> {
  let summary = "A wire";
  let description = [{
    Passes `in` to `out` of the same integer type:

    ```mlir
    %w.in, %w.out = nexil.std_wire @w : i8, i8
    ```
  }];
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$instanceName, "::mlir::Type":$type), [{
      $_state.addAttribute("sym_name", $_builder.getStringAttr(instanceName));
      $_state.addTypes({type, type});
    }]>
  ];
}

def ExtSILibOp : Nexil_UnaryLibOp<"std_signext"> {
  let summary = "A sign extension";
  let description = [{
    Extends `in` to `out`, repeating the sign bit. The widths of the two ports
    are not tied:

    ```mlir
    %ext.in, %ext.out = nexil.std_signext @ext : i8, i16
    ```
  }];
}

//===----------------------------------------------------------------------===//
// Multiplexer
//===----------------------------------------------------------------------===//

def MuxLibOp : Nexil_CombLibOp<"std_mux", [
    Nexil_SameType<"tru", "fal">, Nexil_SameType<"tru", "out">]> {
  let summary = "A two-way multiplexer";
  let description = [{
    Passes `tru` to `out` when `cond` is set, else `fal`. The data ports share
    one non-token type:

    ```mlir
    %m.cond, %m.tru, %m.fal, %m.out = nexil.std_mux @m : i1, i32, i32, i32
    ```
  }];
  let results = (outs I1:$cond, Nexil_AnyNonToken:$tru, Nexil_AnyNonToken:$fal,
                      Nexil_AnyNonToken:$out);
}

#endif // NEXIL_COMBINATIONAL_CELLS_TD
