//===- Invocations.td - Invocations ------------------------*- tablegen -*-===//
//
// The invocation of a cell from the control program.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_INVOCATIONS_TD
#define NEXIL_INVOCATIONS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"

//===----------------------------------------------------------------------===//
// Invocations
//===----------------------------------------------------------------------===//

def InvokeOp : Nexil_Op<"invoke", [SameVariadicOperandSize, ControlLike,
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "Invokes a cell";
  let description = [{
    Syntax:

    ```
    operation  ::= `nexil.invoke` $callee (`[` ref-cell (`,` ref-cell)* `]`)?
                   `(` (connection (`,` connection)*)? `)` attr-dict
                   `->` `(` (type (`,` type)*)? `)`
    ref-cell   ::= (bare-id | string-literal) `=` (bare-id | string-literal)
    connection ::= value-use `=` value-use
    ```

    Runs the cell named `callee` of the enclosing component until it is
    done. Each connection `ports[i] = inputs[i]` either feeds an input port
    of the cell from a value of the component or takes an output port of the
    cell into a destination of the component. The types after `->` are the
    types of the connected values: type i is that of connection i, shared by
    its port and its input, so there is one type per connection (a count that
    differs is reported as "number of operands and types do not match").
    Extra attributes stand before `->`.

    ```mlir
    nexil.component @Copy(%in: i32, %go: i1 {go}, %clk: i1 {clk},
                          %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done =
          nexil.register @r : i32, i1, i1, i1, i32, i1
      nexil.wires {}
      nexil.control {
        nexil.invoke @r(%r.in = %in, %out = %r.out) -> (i32, i32)
      }
    }
    ```

    Cells of the component may be passed by reference in brackets after the
    callee, each as a name, `=` and a cell written without `@`. An invocation
    that passes cells by reference needs no connections; without them both
    lists are empty:

    ```mlir
    nexil.component @Sum(%go: i1 {go}, %clk: i1 {clk},
                         %reset: i1 {reset}) -> (%done: i1 {done}) {
      nexil.wires { nexil.assign %done = %go : i1 }
      nexil.control {}
    }
    nexil.component @Main(%go: i1 {go}, %clk: i1 {clk},
                          %reset: i1 {reset}) -> (%done: i1 {done}) {
      %m0.addr0, %m0.write_data, %m0.write_en, %m0.clk, %m0.read_data, %m0.done =
          nexil.memory @m0 <[4] x 32> [2] : i2, i32, i1, i1, i32, i1
      %sum.go, %sum.clk, %sum.reset, %sum.done =
          nexil.instance @sum of @Sum : i1, i1, i1, i1
      nexil.wires {}
      nexil.control {
        nexil.invoke @sum[mem = m0]() -> ()
      }
    }
    ```

    Of the cells passed by reference, verification checks only that an
    invocation without connections passes at least one (and, in generic form,
    that `refCellsMap` has the shape given below). It does not look up the
    cell after `=`: a name that is no cell of the component, or a cell of any
    kind, verifies. Nor does it read the name before `=`, which may come
    twice. The dialect does not declare, in the invoked component, what it
    receives: no port or operation of the callee names the cells passed to
    it, and what a name before `=` stands for there is left to the tool that
    reads the design.

    `portNames` and `inputNames` hold the operand names as written, for
    diagnostics; `refCellsMap` holds one single-entry dictionary per cell
    passed by reference.
  }];
  let arguments = (ins FlatSymbolRefAttr:$callee,
                       Variadic<Nexil_AnyNonToken>:$ports,
                       Variadic<Nexil_AnyNonToken>:$inputs,
                       ArrayAttr:$refCellsMap, ArrayAttr:$portNames,
                       ArrayAttr:$inputNames);
  // Hand-written: the operand names are kept as properties and one type list
  // resolves both operand groups, which no declarative directive does.
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
  let extraClassDeclaration = [{
    /// The go (done) port of the invoked cell: the result that starts it
    /// (signals it has finished); null when the cell has none or the callee
    /// names no operation of the enclosing component.
    ::mlir::Value getInstGoValue();
    ::mlir::Value getInstDoneValue();
  }];
}

#endif // NEXIL_INVOCATIONS_TD
