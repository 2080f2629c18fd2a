//===- Control.td - The control program --------------------*- tablegen -*-===//
//
// The control region, enables and the composition operators, and the base
// class of every control operation with a body.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_CONTROL_TD
#define NEXIL_CONTROL_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"

//===----------------------------------------------------------------------===//
// Control
//===----------------------------------------------------------------------===//

def ControlOp : Nexil_Op<"control", [HasParent<"ComponentOp">,
    NoRegionArguments, NoTerminator, SingleBlock, SymbolTable]> {
  let summary = "The control program of a component";
  let description = [{
    Holds the statements that schedule the component's groups and cells. The
    body holds one enable alone, or at most one control-flow operation (a
    composition operator, conditional, loop or repetition) with any number of
    invocations, and of operations of other dialects such as "fsm.machine",
    beside it: two invocations verify, and so do an invocation and a
    "nexil.seq". Statements beside each other run one after another, in the
    order written. The bodies of the conditionals, "nexil.while" and the
    repetitions follow the same rule, but hold control statements only.

    An enable beside another statement fails with `error: 'nexil.control' op
    EnableOp is not a composition operator. It should be nested in a control
    flow operation, such as "nexil.seq"`, and two control-flow operations
    with `error: 'nexil.control' op has an invalid control sequence. Multiple
    control flow operations must all be nested in a single nexil.seq or
    nexil.par`.

    ```mlir
    nexil.control {
      nexil.seq {
        nexil.enable @A
        nexil.enable @B
      }
    }
    ```
  }];
  let regions = (region Nexil_Region1:$body);
  let skipDefaultBuilders = 1;
  let builders = [OpBuilder<(ins)>];
  let assemblyFormat = "$body attr-dict";
  let hasVerifier = 1;
  let hasRegionVerifier = 1;
  let extraClassDeclaration = [{
    /// Every "nexil.invoke" nested in the program, in post-order walk order.
    ::llvm::SmallVector<::orvex::nexil::InvokeOp, 4> getInvokeOps();
  }];
}

def EnableOp : Nexil_Op<"enable", [ControlLike,
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "Enables a group";
  let description = [{
    Runs the group named `groupName`, a "nexil.group" or a
    "nexil.static_group" of the enclosing component's wires, until it is
    done. `compiledGroups` is carried along and not read.

    ```mlir
    nexil.enable @A
    nexil.enable @A {compiledGroups = [@B, @C]}
    ```
  }];
  let arguments = (ins FlatSymbolRefAttr:$groupName,
                       OptionalAttr<ArrayAttr>:$compiledGroups);
  let builders = [OpBuilder<(ins "::llvm::StringRef":$groupName)>];
  let assemblyFormat = "custom<FlatSymbolRef>($groupName) attr-dict";
}

//===----------------------------------------------------------------------===//
// Composition operators
//===----------------------------------------------------------------------===//

class Nexil_BlockOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, !listconcat([NoRegionArguments, NoTerminator,
          SingleBlock], traits, [ControlLike])> {
  let regions = (region Nexil_Region1:$body);
}

// The four composition operators: a body of statements, a bare builder and
// three canonicalization patterns (ControlCanonicalization.cpp).
class Nexil_CompositionOp<string mnemonic, list<Trait> traits = []>
    : Nexil_BlockOp<mnemonic, traits> {
  let skipDefaultBuilders = 1;
  let builders = [OpBuilder<(ins)>];
  let assemblyFormat = "$body attr-dict";
  let hasCanonicalizer = 1;
}

def SeqOp : Nexil_CompositionOp<"seq"> {
  let summary = "Runs its statements one after the other";
  let description = [{
    Each statement starts when the one before it is done. It holds any
    number of statements.

    ```mlir
    nexil.seq {
      nexil.enable @A
      nexil.enable @B
    }
    ```
  }];
}

def ParOp : Nexil_CompositionOp<"par"> {
  let summary = "Runs its statements side by side";
  let description = [{
    All statements start together; the block is done when all are done. No
    group is enabled twice directly in it: `error: 'nexil.par' op cannot
    enable the same group: "A" more than once.`

    ```mlir
    nexil.par {
      nexil.enable @A
      nexil.enable @B
    }
    ```
  }];
  let hasVerifier = 1;
}

def StaticSeqOp : Nexil_CompositionOp<"static_seq", [
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "A statically timed sequence";
  let description = [{
    A sequence whose statements are all statically timed control: static
    composition operators, conditionals and repetitions, and enables of
    "nexil.static_group"s.

    ```mlir
    nexil.static_seq {
      nexil.enable @S
      nexil.static_repeat 2 { nexil.enable @T }
    }
    ```
  }];
}

def StaticParOp : Nexil_CompositionOp<"static_par", [
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "A statically timed parallel block";
  let description = [{
    A parallel block whose statements are all statically timed control. No
    group is enabled twice directly in it.

    ```mlir
    nexil.static_par {
      nexil.enable @S
      nexil.enable @T
    }
    ```
  }];
  let hasVerifier = 1;
}

#endif // NEXIL_CONTROL_TD
