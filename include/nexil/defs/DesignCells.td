//===- DesignCells.td - Instances, primitives, constants ---*- tablegen -*-===//
//
// The cells of the design level: instances of components, primitives of
// external modules, constants and undefined values.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_DESIGN_CELLS_TD
#define NEXIL_DESIGN_CELLS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "mlir/Bytecode/BytecodeOpInterface.td"
include "mlir/IR/BuiltinAttributeInterfaces.td"
include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/SymbolInterfaces.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

//===----------------------------------------------------------------------===//
// Instances and primitives
//===----------------------------------------------------------------------===//

// A cell that places a definition found elsewhere in the builtin module: one
// result per port of the definition, in its port order. The reference is
// checked by the enclosing component's symbol-use verification, which the
// builtin module runs for all components with one table of its symbols.
class Nexil_ReferenceCellOp<string mnemonic>
    : Nexil_Op<mnemonic, [
          DeclareOpInterfaceMethods<CellInterface>,
          DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>
      ]> {
  let results = (outs Variadic<Nexil_AnyNonToken>:$results);
}

def InstanceOp : Nexil_ReferenceCellOp<"instance"> {
  let summary = "An instance of a component";
  let description = [{
    Places one copy of the component `componentName` of the enclosing
    builtin module. Result i is port i of the component, with its type:

    ```mlir
    %add0.left, %add0.right, %add0.out = nexil.instance @add0 of @Adder
        : i32, i32, i32
    ```
  }];
  // Declared in the order in which the generated checks test them.
  let arguments = (ins SymbolNameAttr:$sym_name,
                       FlatSymbolRefAttr:$componentName);
  let assemblyFormat = [{
    custom<CellSymbolName>($sym_name) `of` custom<FlatSymbolRef>($componentName)
    attr-dict (`:` type($results)^)?
  }];
  let extraClassDeclaration = [{
    /// The referenced component of the enclosing builtin module; null when
    /// there is none or the symbol is no component.
    ::orvex::nexil::ComponentInterface getReferencedComponent();

    /// Checks the reference, looking symbols up through `tables`.
    ::llvm::LogicalResult verifySymbolUses(
        ::mlir::SymbolTableCollection &tables);
  }];
}

// An array of `hw` parameter declarations, none of them null.
def Nexil_ParamDeclArrayAttr : TypedArrayAttrBase<
    Attr<CPred<"::llvm::isa_and_nonnull<::orvex::hw::ParamDeclAttr>($_self)">,
         "parameter declaration">,
    "parameter array">;

def PrimitiveOp : Nexil_ReferenceCellOp<"primitive"> {
  let summary = "An instance of an external module";
  let description = [{
    Places one copy of the `hw` external module `primitiveName`, binding a
    value to each of its parameters. Result i is port i of the module, with
    the port's type after the parameters are substituted. Markers that the
    module carries on its ports under the "nexil." prefix reach the cell's
    ports without it:

    ```mlir
    %ext0.in, %ext0.out = nexil.primitive @ext0 of @Ext<WIDTH: i32 = 8>
        : i8, i8
    ```
  }];
  // Declared in the order in which the generated checks test them.
  let arguments = (ins SymbolNameAttr:$sym_name,
                       OptionalAttr<Nexil_ParamDeclArrayAttr>:$parameters,
                       FlatSymbolRefAttr:$primitiveName);
  let assemblyFormat = [{
    custom<CellSymbolName>($sym_name) `of`
    custom<PrimitiveReference>($primitiveName, $parameters) attr-dict
    (`:` type($results)^)?
  }];
  let extraClassDeclaration = [{
    /// The referenced external module of the enclosing builtin module; null
    /// when there is none or the symbol is of another kind.
    ::orvex::hw::HWModuleExternOp getReferencedPrimitive();

    /// Checks the reference, looking symbols up through `tables`.
    ::llvm::LogicalResult verifySymbolUses(
        ::mlir::SymbolTableCollection &tables);
  }];
}

//===----------------------------------------------------------------------===//
// Constants and undefined values
//===----------------------------------------------------------------------===//

def ConstantOp : Nexil_Op<"constant", [ConstantLike,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>,
    DeclareOpInterfaceMethods<CellInterface>]> {
  let summary = "A constant cell";
  let description = [{
    Drives its one output port `out` with `value`, an integer or float
    attribute of the port's width. Its result is named after the value:

    ```mlir
    %c42_i32 = nexil.constant @c <42 : i32> : i32
    ```
  }];
  let arguments = (ins SymbolNameAttr:$sym_name, TypedAttrInterface:$value);
  let results = (outs AnySignlessInteger:$out);
  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$instanceName,
                   "::mlir::Attribute":$value, "::mlir::Type":$type), [{
      $_state.addAttribute("sym_name", $_builder.getStringAttr(instanceName));
      $_state.addAttribute("value", value);
      $_state.addTypes(type);
    }]>
  ];
  // The result type is read as any type, so that a wrong one is reported by
  // the result check rather than the parser.
  let assemblyFormat = [{
    custom<CellSymbolName>($sym_name) ` ` `<` $value `>` attr-dict `:`
    custom<AnyType>(type($out))
  }];
  let hasFolder = 1;
  let hasVerifier = 1;
}

def UndefLibOp : Nexil_NamedCellOp<"undefined", [
    DeclareOpInterfaceMethods<CellInterface>,
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>]> {
  let summary = "An undefined cell";
  let description = [{
    A cell whose one output port `out` reads an undefined value:

    ```mlir
    %u.out = nexil.undefined @u : i32
    ```
  }];
  let results = (outs Nexil_AnyNonToken:$out);
}

def UndefinedOp : Nexil_Op<"undef", [Pure]> {
  let summary = "An undefined value";
  let description = [{
    A value that nothing defines; no cell, and free of side effects:

    ```mlir
    %0 = nexil.undef : i32
    ```
  }];
  let results = (outs Nexil_AnyNonToken:$res);
  let assemblyFormat = "attr-dict `:` type($res)";
}

#endif // NEXIL_DESIGN_CELLS_TD
