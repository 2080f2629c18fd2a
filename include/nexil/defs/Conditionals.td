//===- Conditionals.td - Conditionals and loops ------------*- tablegen -*-===//
//
// The conditionals, while loops and repetitions of the control program.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_CONDITIONALS_TD
#define NEXIL_CONDITIONALS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"
include "nexil/defs/Control.td"

//===----------------------------------------------------------------------===//
// Conditionals
//===----------------------------------------------------------------------===//

// A conditional: a then region with one block and an else region with none
// or one. The group checks resolve names in `verifySymbolUses`, through the
// symbol tables the enclosing control region builds once.
class Nexil_IfOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, !listconcat([NoRegionArguments, NoTerminator,
          SingleBlock], traits, [ControlLike, IfInterface,
          DeclareOpInterfaceMethods<SymbolUserOpInterface>])> {
  let regions = (region Nexil_Region1:$thenRegion, AnyRegion:$elseRegion);
  let skipDefaultBuilders = 1;
  let hasCanonicalizer = 1;
}

def IfOp : Nexil_IfOp<"if"> {
  let summary = "A conditional";
  let description = [{
    Runs the then region when `cond` holds and the else region, when there is
    one, otherwise. The optional group computes the condition while it is
    tested; it must be a combinational or a static group that drives it.

    ```mlir
    nexil.if %lt.out with @cond { nexil.enable @A } else { nexil.enable @B }
    ```
  }];
  let arguments = (ins I1:$cond, OptionalAttr<FlatSymbolRefAttr>:$groupName);
  let builders = [
    OpBuilder<(ins "::mlir::Value":$cond,
                   "::mlir::FlatSymbolRefAttr":$groupName,
                   "bool":$elseBlock)>
  ];
  let assemblyFormat = [{
    $cond (`with` custom<FlatSymbolRef>($groupName)^)? $thenRegion (`else` $elseRegion^)? attr-dict
  }];
}

def StaticIfOp : Nexil_IfOp<"static_if"> {
  let summary = "A statically timed conditional";
  let description = [{
    A conditional whose branches hold only statically timed control.

    ```mlir
    nexil.static_if %c { nexil.enable @S } else { nexil.enable @T }
    ```
  }];
  let arguments = (ins I1:$cond);
  let builders = [
    OpBuilder<(ins "::mlir::Value":$cond, "bool":$elseBlock)>
  ];
  let assemblyFormat = [{
    $cond $thenRegion (`else` $elseRegion^)? attr-dict
  }];
}

//===----------------------------------------------------------------------===//
// Loops and repetitions
//===----------------------------------------------------------------------===//

def WhileOp : Nexil_BlockOp<"while", [
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "A loop";
  let description = [{
    Runs its body again while `cond` holds. The optional group computes the
    condition while it is tested, as for `nexil.if`.

    ```mlir
    nexil.while %lt.out with @cond { nexil.enable @step }
    ```
  }];
  let arguments = (ins I1:$cond, OptionalAttr<FlatSymbolRefAttr>:$groupName);
  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::mlir::Value":$cond,
                   "::mlir::FlatSymbolRefAttr":$groupName)>
  ];
  let hasCanonicalizeMethod = 1;
  let assemblyFormat = "$cond (`with` custom<FlatSymbolRef>($groupName)^)? $body attr-dict";
}

// A repetition: runs its body `count` times, one run after the other.
class Nexil_RepeatOp<string mnemonic, list<Trait> traits = []>
    : Nexil_BlockOp<mnemonic, traits> {
  let arguments = (ins I32Attr:$count);
  let skipDefaultBuilders = 1;
  let builders = [OpBuilder<(ins "uint32_t":$count)>];
  let hasCanonicalizer = 1;
  let assemblyFormat = "$count $body attr-dict";
}

def RepeatOp : Nexil_RepeatOp<"repeat"> {
  let summary = "Runs its body a fixed number of times";
  let description = [{
    ```mlir
    nexil.repeat 4 { nexil.enable @step }
    ```
  }];
}

def StaticRepeatOp : Nexil_RepeatOp<"static_repeat", [
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "A statically timed repetition";
  let description = [{
    A repetition whose body holds only statically timed control.

    ```mlir
    nexil.static_repeat 2 { nexil.enable @S }
    ```
  }];
}

#endif // NEXIL_CONDITIONALS_TD
