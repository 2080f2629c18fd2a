//===- Components.td - Component operations ----------------*- tablegen -*-===//
//
// "nexil.component" and "nexil.comb_component": ports, a body of cells, and
// (for the plain component) wires and control.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_COMPONENTS_TD
#define NEXIL_COMPONENTS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"
include "mlir/Interfaces/FunctionInterfaces.td"

// Both component operations share one definition; they differ in their name,
// `isComb`, whether the full builder creates a control operation, the region
// kind of the body and their own verifiers.
class Nexil_ComponentOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, !listconcat([HasParent<"::mlir::ModuleOp">,
          SingleBlock, NoTerminator], traits, [SymbolTable,
          FunctionOpInterface, IsolatedFromAbove,
          DeclareOpInterfaceMethods<SymbolUserOpInterface>,
          DeclareOpInterfaceMethods<OpAsmOpInterface,
              ["getAsmBlockArgumentNames"]>,
          ComponentInterface])> {
  // Port i is entry i of `portNames` and `portAttributes`, input i of the
  // function type and bit i of `portDirections`. "sym_name" stays an ordinary
  // attribute.
  let arguments = (ins TypeAttrOf<FunctionType>:$function_type,
                       OptionalAttr<DictArrayAttr>:$arg_attrs,
                       OptionalAttr<DictArrayAttr>:$res_attrs,
                       ArrayAttr:$portNames,
                       ArrayAttr:$portAttributes,
                       APIntAttr:$portDirections);
  let regions = (region Nexil_Region1:$body);

  let builders = [
    OpBuilder<(ins "::mlir::StringAttr":$name,
                   "::llvm::ArrayRef<::orvex::nexil::PortInfo>":$ports)>
  ];

  // Hand-written: the signature names the body's arguments and fills four
  // properties from one port list, which no declarative directive does.
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;

  code componentClassDeclaration = [{
    // FunctionOpInterface; empty (or null) where the properties do not hold
    // a function type (or the operation has no region).
    ::llvm::ArrayRef<::mlir::Type> getArgumentTypes();
    ::llvm::ArrayRef<::mlir::Type> getResultTypes();
    ::mlir::Region *getCallableRegion();
    ::llvm::LogicalResult verifyType();

    // ComponentInterface
    ::llvm::StringRef getName();
    ::llvm::SmallVector<::orvex::nexil::PortInfo> getPortInfo();
    ::llvm::SmallVector<::orvex::nexil::PortInfo> getInputPortInfo();
    ::llvm::SmallVector<::orvex::nexil::PortInfo> getOutputPortInfo();
    bool isComb();
    /// Region 0, the body; null where the operation has no region. Hides
    /// the reference-returning accessor of the one-region trait.
    ::mlir::Region *getRegion();
    ::mlir::Block *getBodyBlock();

    /// The first "nexil.wires" of the body; null when there is none.
    ::orvex::nexil::WiresOp getWiresOp();
  }];
  let extraClassDeclaration = componentClassDeclaration;
}

def ComponentOp : Nexil_ComponentOp<"component", [
    DeclareOpInterfaceMethods<RegionKindInterface>]> {
  let summary = "A component with wires and a control program";
  let description = [{
    Syntax:

    ```
    operation ::= `nexil.component` $sym_name `(` port-list `)` `->` `(` port-list `)`
                  $body attr-dict
    port-list ::= (port (`,` port)*)?
    port      ::= value-id `:` type dictionary-attribute?
    ```

    The first list holds the input ports, the one after `->` the output
    ports, each in the order written. A port's SSA name without `%` is its
    name (`portNames`), its type is the type of the body argument that stands
    for it, and its dictionary holds its markers and other attributes
    (`portAttributes`), empty when none is written. The body is written
    without block arguments: the ports are its arguments, under their names.
    The attribute dictionary follows the body and holds the other attributes;
    its entries replace what the signature gives (the printer writes
    `portNames` there when a port name would not read back from its SSA
    name).

    A component has typed input and output ports, a set of cells, one
    `nexil.wires` and one `nexil.control`. Its ports must carry the markers
    "go", "done", "clk" and "reset" (`error: 'nexil.component' op is missing
    the following required port attribute identifiers: go, reset` names those
    missing), and it must either drive something continuously or enable or
    invoke something. Ports without a marker, like `%left` and `%out` here,
    carry no dictionary:

    ```mlir
    nexil.component @Adder(%left: i32, %go: i1 {go}, %clk: i1 {clk},
                           %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
      nexil.wires { nexil.assign %out = %left : i32 }
      nexil.control {}
    }
    ```
  }];
  let extraClassDeclaration = componentClassDeclaration # [{
    /// The first "nexil.control" of the body; null when there is none.
    ::orvex::nexil::ControlOp getControlOp();

    /// The body argument of the first port with the given name; null when no
    /// port has that name.
    ::mlir::Value getGoPort();
    ::mlir::Value getDonePort();
    ::mlir::Value getClkPort();
    ::mlir::Value getResetPort();
  }];
}

def CombComponentOp : Nexil_ComponentOp<"comb_component"> {
  let summary = "A combinational component";
  let description = [{
    Syntax:

    ```
    operation ::= `nexil.comb_component` $sym_name `(` port-list `)` `->` `(` port-list `)`
                  $body attr-dict
    port-list ::= (port (`,` port)*)?
    port      ::= value-id `:` type dictionary-attribute?
    ```

    The signature, body and attribute dictionary read as those of
    `nexil.component`.

    A combinational component has ports, combinational cells and a wires
    region of continuous assignments only: no groups and no control. Its body
    is an SSA region, and its ports need no markers.

    ```mlir
    nexil.comb_component @Inc(%in: i8) -> (%out: i8) {
      %add.left, %add.right, %add.out = nexil.std_add @add : i8, i8, i8
      %c1_i8 = nexil.constant @one <1 : i8> : i8
      nexil.wires {
        nexil.assign %add.left = %in : i8
        nexil.assign %add.right = %c1_i8 : i8
        nexil.assign %out = %add.out : i8
      }
    }
    ```

    A port may carry attributes of its own, and the component's attributes
    follow its body:

    ```mlir
    nexil.comb_component @Pass(%in: i8 {note = "raw"}) -> (%out: i8) {
      nexil.wires { nexil.assign %out = %in : i8 }
    } {note = "a wire"}
    ```
  }];
}

#endif // NEXIL_COMPONENTS_TD
