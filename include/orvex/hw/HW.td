//===- HW.td - Stand-in hardware-core dialect --------------*- tablegen -*-===//
//
// A small stand-in for the sibling `hw` dialect: external modules, their
// module type, parameter declarations, a parametric integer type and
// constants.
//
//===----------------------------------------------------------------------===//

#ifndef ORVEX_HW_TD
#define ORVEX_HW_TD

include "mlir/IR/AttrTypeBase.td"
include "mlir/IR/BuiltinAttributeInterfaces.td"
include "mlir/IR/OpBase.td"
include "mlir/IR/SymbolInterfaces.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

def HW_Dialect : Dialect {
  let name = "hw";
  let summary = "Stand-in hardware-core dialect";
  let cppNamespace = "::orvex::hw";
  let useDefaultTypePrinterParser = 1;
  let useDefaultAttributePrinterParser = 1;
}

class HW_Op<string mnemonic, list<Trait> traits = []>
    : Op<HW_Dialect, mnemonic, traits>;

//===----------------------------------------------------------------------===//
// Types
//===----------------------------------------------------------------------===//

class HW_Type<string name, string typeMnemonic, list<Trait> traits = []>
    : TypeDef<HW_Dialect, name, traits> {
  let mnemonic = typeMnemonic;
}

def HW_ModuleType : HW_Type<"Module", "modty"> {
  let summary = "module type";
  let description = [{
    The ports of a module in module order, each with a name, a type and a
    direction, for example `!hw.modty<in a : i8, out b : i8>`.
  }];
  let parameters = (ins ArrayRefParameter<"::orvex::hw::ModulePort">:$ports);
  // The storage also keeps the input and output positions for constant-time
  // lookup, so it is written by hand.
  let genStorageClass = 0;
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
  let extraClassDeclaration = [{
    size_t getNumPorts() const { return getPorts().size(); }
    size_t getNumInputs() const;
    size_t getNumOutputs() const;
    /// The position in the port list of the `inputId`-th input port.
    size_t getPortIdForInputId(size_t inputId) const;
    /// The position in the port list of the `outputId`-th output port.
    size_t getPortIdForOutputId(size_t outputId) const;
  }];
}

def HW_IntType : HW_Type<"Int", "int"> {
  let summary = "parametric integer type";
  let description = [{
    A signless integer whose width is the value of a module parameter, for
    example `!hw.int<"WIDTH">`. `evaluateParametricType` resolves it.
  }];
  let parameters = (ins "::mlir::StringAttr":$widthParam);
  let assemblyFormat = "`<` $widthParam `>`";
}

//===----------------------------------------------------------------------===//
// Attributes
//===----------------------------------------------------------------------===//

def HW_ParamDeclAttr : AttrDef<HW_Dialect, "ParamDecl"> {
  let mnemonic = "param.decl";
  let summary = "module parameter declaration";
  let description = [{
    A named, typed module parameter with an optional value, for example
    `#hw.param.decl<WIDTH: i32 = 8>`.
  }];
  let parameters = (ins "::mlir::StringAttr":$name, "::mlir::Type":$type,
                        OptionalParameter<"::mlir::Attribute">:$value);
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
}

def HW_ParamDeclArrayAttr
    : TypedArrayAttrBase<HW_ParamDeclAttr, "parameter array">;

//===----------------------------------------------------------------------===//
// Operations
//===----------------------------------------------------------------------===//

def HWModuleLike : NativeOpTrait<"HWModuleLikeTrait"> {
  let cppNamespace = "::orvex::hw::detail";
}

def HWModuleExternOp
    : HW_Op<"module.extern", [Symbol, HasParent<"::mlir::ModuleOp">,
                              HWModuleLike]> {
  let summary = "external hardware module";
  let description = [{
    Declares a module defined elsewhere: its ports, parameters and per-port
    attribute dictionaries.

    ```mlir
    hw.module.extern @Adder<WIDTH: i32 = 8>(in a : !hw.int<"WIDTH"> {nexil.go},
        in b : i32, out sum : i32 {nexil.done})
    ```
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<HW_ModuleType>:$module_type,
                       DefaultValuedOptionalAttr<HW_ParamDeclArrayAttr,
                                                 "{}">:$parameters,
                       OptionalAttr<DictArrayAttr>:$port_attrs);
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
  let extraClassDeclaration = [{
    /// The module type, or null when the property is missing or malformed.
    ModuleType getHWModuleType();
    /// The ports in module order.
    ::llvm::SmallVector<PortInfo> getPortList();
    size_t getNumPorts();
    size_t getNumInputPorts();
    size_t getNumOutputPorts();
    /// One dictionary per port by position; empty when the module carries
    /// no port attributes.
    ::llvm::SmallVector<::mlir::DictionaryAttr> getAllPortAttrs();
  }];
}

// An integer attribute read as itself, so that its type is at hand.
def HW_IntegerAttr : Attr<CPred<"::llvm::isa<::mlir::IntegerAttr>($_self)">,
                          "integer attribute"> {
  let storageType = [{ ::mlir::IntegerAttr }];
  let returnType = [{ ::mlir::IntegerAttr }];
  let convertFromStorage = "$_self";
}

def ConstantOp : HW_Op<"constant", [ConstantLike, Pure,
                                    AllTypesMatch<["value", "result"]>]> {
  let summary = "integer constant";
  let description = [{
    ```mlir
    %c = hw.constant 1 : i1
    ```
  }];
  let arguments = (ins HW_IntegerAttr:$value);
  let results = (outs AnySignlessInteger:$result);
  let assemblyFormat = "$value attr-dict";
  let hasFolder = 1;
}

#endif // ORVEX_HW_TD
