//===- StatefulCells.td - Stateful, pipelined, FP cells ----*- tablegen -*-===//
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

// The traits every cell of this file ends with: its port queries and the
// naming of its results after its ports.
defvar Nexil_StatefulCellTraits = [
  DeclareOpInterfaceMethods<CellInterface>,
  DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>
];

// A cell built from its instance name and its port types, in port order.
class Nexil_StatefulCellOp<string mnemonic, list<Trait> traits = []>
    : Nexil_NamedCellOp<mnemonic,
                        !listconcat(traits, Nexil_StatefulCellTraits)>;

//===----------------------------------------------------------------------===//
// Register
//===----------------------------------------------------------------------===//

def RegisterOp : Nexil_StatefulCellOp<"register", [
    Nexil_SameType<"in", "out">]> {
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

//===----------------------------------------------------------------------===//
// Memories
//===----------------------------------------------------------------------===//

// A memory of `width`-bit words with one dimension per entry of `sizes`.
// The address ports come first, one per entry of `addrSizes`.
class Nexil_MemoryOp<string mnemonic>
    : Nexil_Op<mnemonic, Nexil_StatefulCellTraits> {
  let arguments = (ins SymbolNameAttr:$sym_name, I64Attr:$width,
                       ArrayAttr:$sizes, ArrayAttr:$addrSizes);
  let results = (outs Variadic<AnySignlessInteger>);
  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$instanceName, "int64_t":$width,
                   "::llvm::ArrayRef<int64_t>":$sizes,
                   "::llvm::ArrayRef<int64_t>":$addrSizes)>
  ];
  let assemblyFormat = [{
    custom<CellSymbolName>($sym_name) ` ` `<` $sizes `x` $width `>` $addrSizes attr-dict `:`
    type(results)
  }];
  let hasVerifier = 1;
}

def MemoryOp : Nexil_MemoryOp<"memory"> {
  let summary = "A memory";
  let description = [{
    A multi-dimensional memory. After the address ports come `write_data`,
    `write_en` (the go port), `clk`, `read_data` and `done`:

    ```mlir
    %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done =
        nexil.memory @m <[64] x 32> [6] : i6, i32, i1, i1, i32, i1
    ```
  }];
  let extraClassDeclaration = [{
    /// The address ports, one per entry of `addrSizes` that has a result.
    ::mlir::ValueRange addrPorts();
    /// The write_data port; null when the results end before it.
    ::mlir::Value writeData();
    /// The write_en port; null when the results end before it.
    ::mlir::Value writeEn();
  }];
}

def SeqMemoryOp : Nexil_MemoryOp<"seq_mem"> {
  let summary = "A sequential memory";
  let description = [{
    A multi-dimensional memory with a reset. After the address ports come
    `clk`, `reset`, `content_en` (the go port), `write_en`, `write_data`,
    `read_data` and `done`:

    ```mlir
    %s.addr0, %s.addr1, %s.clk, %s.reset, %s.content_en, %s.write_en,
    %s.write_data, %s.read_data, %s.done =
        nexil.seq_mem @s <[4, 16] x 8> [2, 4]
        : i2, i4, i1, i1, i1, i1, i8, i8, i1
    ```
  }];
}

//===----------------------------------------------------------------------===//
// Pipelined multiply, divide and remainder cells
//===----------------------------------------------------------------------===//

// Interface inputs clk, reset and go, data inputs left and right, the data
// output `outName` and the done output; the three data ports share a type.
class Nexil_PipeLibOp<string mnemonic, string outName>
    : Nexil_StatefulCellOp<mnemonic, [
          Nexil_SameType<"left", outName>,
          Nexil_SameType<"left", "right">]> {
  let results = !con(
      (outs I1:$clk, I1:$reset, I1:$go, Nexil_AnyNonToken:$left,
            Nexil_AnyNonToken:$right),
      !dag(outs, [Nexil_AnyNonToken], [outName]),
      (outs I1:$done));
}

def MultPipeLibOp : Nexil_PipeLibOp<"std_mult_pipe", "out"> {
  let summary = "A pipelined multiplier";
  let description = [{
    Multiplies `left` by `right` over several cycles:

    ```mlir
    %m.clk, %m.reset, %m.go, %m.left, %m.right, %m.out, %m.done =
        nexil.std_mult_pipe @m : i1, i1, i1, i32, i32, i32, i1
    ```
  }];
}

def DivUPipeLibOp : Nexil_PipeLibOp<"std_divu_pipe", "out_quotient"> {
  let summary = "A pipelined unsigned divider";
  let description = [{
    Divides `left` by `right` as unsigned numbers over several cycles:

    ```mlir
    %d.clk, %d.reset, %d.go, %d.left, %d.right, %d.out_quotient, %d.done =
        nexil.std_divu_pipe @d : i1, i1, i1, i32, i32, i32, i1
    ```
  }];
}

def DivSPipeLibOp : Nexil_PipeLibOp<"std_divs_pipe", "out_quotient"> {
  let summary = "A pipelined signed divider";
  let description = [{
    Divides `left` by `right` as signed numbers over several cycles:

    ```mlir
    %d.clk, %d.reset, %d.go, %d.left, %d.right, %d.out_quotient, %d.done =
        nexil.std_divs_pipe @d : i1, i1, i1, i32, i32, i32, i1
    ```
  }];
}

def RemUPipeLibOp : Nexil_PipeLibOp<"std_remu_pipe", "out_remainder"> {
  let summary = "A pipelined unsigned remainder unit";
  let description = [{
    The unsigned remainder of `left` by `right`, over several cycles:

    ```mlir
    %d.clk, %d.reset, %d.go, %d.left, %d.right, %d.out_remainder, %d.done =
        nexil.std_remu_pipe @d : i1, i1, i1, i32, i32, i32, i1
    ```
  }];
}

def RemSPipeLibOp : Nexil_PipeLibOp<"std_rems_pipe", "out_remainder"> {
  let summary = "A pipelined signed remainder unit";
  let description = [{
    The signed remainder of `left` by `right`, over several cycles:

    ```mlir
    %d.clk, %d.reset, %d.go, %d.left, %d.right, %d.out_remainder, %d.done =
        nexil.std_rems_pipe @d : i1, i1, i1, i32, i32, i32, i1
    ```
  }];
}

//===----------------------------------------------------------------------===//
// IEEE 754 floating-point cells
//===----------------------------------------------------------------------===//

// A floating-point unit; `extraTraits` go between the floating-point
// interface and the cell interface.
class Nexil_IEEE754Op<string mnemonic, list<Trait> extraTraits = []>
    : Nexil_StatefulCellOp<"ieee754." # mnemonic, !listconcat(
          [DeclareOpInterfaceMethods<FloatingPointOpInterface>],
          extraTraits)>;

// The data ports of the binary units: left, right and out share a type.
defvar Nexil_IEEE754BinaryTraits = [Nexil_SameType<"left", "out">,
                                    Nexil_SameType<"left", "right">];

def AddFOpIEEE754 : Nexil_IEEE754Op<"add", Nexil_IEEE754BinaryTraits> {
  let summary = "An IEEE 754 adder";
  let description = [{
    Adds `left` and `right`, or subtracts when `subOp` is set:

    ```mlir
    %a.clk, %a.reset, %a.go, %a.control, %a.subOp, %a.left, %a.right,
    %a.roundingMode, %a.out, %a.exceptionalFlags, %a.done =
        nexil.ieee754.add @a
        : i1, i1, i1, i1, i1, i32, i32, i3, i32, i5, i1
    ```
  }];
  let results = (outs I1:$clk, I1:$reset, I1:$go, I1:$control, I1:$subOp,
                      AnySignlessInteger:$left, AnySignlessInteger:$right,
                      I<3>:$roundingMode, AnySignlessInteger:$out,
                      I<5>:$exceptionalFlags, I1:$done);
}

def MulFOpIEEE754 : Nexil_IEEE754Op<"mul", Nexil_IEEE754BinaryTraits> {
  let summary = "An IEEE 754 multiplier";
  let description = [{
    Multiplies `left` by `right`:

    ```mlir
    %m.clk, %m.reset, %m.go, %m.control, %m.left, %m.right, %m.roundingMode,
    %m.out, %m.exceptionalFlags, %m.done =
        nexil.ieee754.mul @m : i1, i1, i1, i1, i32, i32, i3, i32, i5, i1
    ```
  }];
  let results = (outs I1:$clk, I1:$reset, I1:$go, I1:$control,
                      AnySignlessInteger:$left, AnySignlessInteger:$right,
                      I<3>:$roundingMode, AnySignlessInteger:$out,
                      I<5>:$exceptionalFlags, I1:$done);
}

def CompareFOpIEEE754 : Nexil_IEEE754Op<"compare", [
    Nexil_SameType<"left", "right">]> {
  let summary = "An IEEE 754 comparator";
  let description = [{
    Compares `left` with `right`; `signaling` selects a signaling
    comparison:

    ```mlir
    %c.clk, %c.reset, %c.go, %c.left, %c.right, %c.signaling, %c.lt, %c.eq,
    %c.gt, %c.unordered, %c.exceptionalFlags, %c.done =
        nexil.ieee754.compare @c
        : i1, i1, i1, i32, i32, i1, i1, i1, i1, i1, i5, i1
    ```
  }];
  let results = (outs I1:$clk, I1:$reset, I1:$go, AnySignlessInteger:$left,
                      AnySignlessInteger:$right, I1:$signaling, I1:$lt,
                      I1:$eq, I1:$gt, I1:$unordered,
                      I<5>:$exceptionalFlags, I1:$done);
}

def FpToIntOpIEEE754 : Nexil_IEEE754Op<"fpToInt", [Combinational]> {
  let summary = "An IEEE 754 float-to-integer converter";
  let description = [{
    Converts the float `in` to an integer, signed when `signedOut` is set.
    It carries the `Combinational` trait, yet answers false to
    `isCombinational`:

    ```mlir
    %f.clk, %f.reset, %f.go, %f.in, %f.signedOut, %f.out, %f.done =
        nexil.ieee754.fpToInt @f : i1, i1, i1, i32, i1, i32, i1
    ```
  }];
  let results = (outs I1:$clk, I1:$reset, I1:$go, AnySignlessInteger:$in,
                      I1:$signedOut, AnySignlessInteger:$out, I1:$done);
}

def IntToFpOpIEEE754 : Nexil_IEEE754Op<"intToFp", [Combinational]> {
  let summary = "An IEEE 754 integer-to-float converter";
  let description = [{
    Converts the integer `in`, signed when `signedIn` is set, to a float.
    It carries the `Combinational` trait, yet answers false to
    `isCombinational`:

    ```mlir
    %i.clk, %i.reset, %i.go, %i.in, %i.signedIn, %i.out, %i.done =
        nexil.ieee754.intToFp @i : i1, i1, i1, i32, i1, i32, i1
    ```
  }];
  let results = (outs I1:$clk, I1:$reset, I1:$go, AnySignlessInteger:$in,
                      I1:$signedIn, AnySignlessInteger:$out, I1:$done);
}

def DivSqrtOpIEEE754 : Nexil_IEEE754Op<"divSqrt", Nexil_IEEE754BinaryTraits> {
  let summary = "An IEEE 754 divider and square-root unit";
  let description = [{
    Divides `left` by `right`, or takes the square root of `left` when
    `sqrtOp` is set:

    ```mlir
    %d.clk, %d.reset, %d.go, %d.control, %d.sqrtOp, %d.left, %d.right,
    %d.roundingMode, %d.out, %d.exceptionalFlags, %d.done =
        nexil.ieee754.divSqrt @d
        : i1, i1, i1, i1, i1, i32, i32, i3, i32, i5, i1
    ```
  }];
  let results = (outs I1:$clk, I1:$reset, I1:$go, I1:$control, I1:$sqrtOp,
                      AnySignlessInteger:$left, AnySignlessInteger:$right,
                      I<3>:$roundingMode, AnySignlessInteger:$out,
                      I<5>:$exceptionalFlags, I1:$done);
}

#endif // NEXIL_STATEFUL_CELLS_TD
