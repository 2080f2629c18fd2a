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

class Nexil_ComponentOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, !listconcat([HasParent<"::mlir::ModuleOp">,
          SingleBlock, NoTerminator], traits, [SymbolTable,
          FunctionOpInterface, IsolatedFromAbove,
          DeclareOpInterfaceMethods<OpAsmOpInterface,
              ["getAsmBlockArgumentNames"]>,
          ComponentInterface])> {
  let arguments = (ins TypeAttrOf<FunctionType>:$function_type,
                       OptionalAttr<DictArrayAttr>:$arg_attrs,
                       OptionalAttr<DictArrayAttr>:$res_attrs,
                       ArrayAttr:$portNames,
                       APIntAttr:$portDirections,
                       ArrayAttr:$portAttributes);
  let regions = (region Nexil_Region1:$body);

  let extraClassDeclaration = [{
    // FunctionOpInterface
    ::llvm::ArrayRef<::mlir::Type> getArgumentTypes() {
      return getFunctionType().getInputs();
    }
    ::llvm::ArrayRef<::mlir::Type> getResultTypes() {
      return getFunctionType().getResults();
    }
    ::mlir::Region *getCallableRegion() { return &getBody(); }

    // ComponentInterface
    ::llvm::SmallVector<::orvex::nexil::PortInfo> getPortInfo();
    ::llvm::SmallVector<::orvex::nexil::PortInfo> getInputPortInfo();
    ::llvm::SmallVector<::orvex::nexil::PortInfo> getOutputPortInfo();
    bool isComb();
    ::mlir::Block *getBodyBlock() { return &getBody().front(); }
  }];
}

def ComponentOp : Nexil_ComponentOp<"component", [
    DeclareOpInterfaceMethods<RegionKindInterface>]> {
  let summary = "A component with wires and a control program";
  let description = [{
    A component has typed input and output ports (the arguments of its body
    block), a set of cells, one `nexil.wires` and one `nexil.control`.
  }];
}

def CombComponentOp : Nexil_ComponentOp<"comb_component"> {
  let summary = "A combinational component";
  let description = [{
    A combinational component has ports, combinational cells and a wires
    region of continuous assignments only.
  }];
}

#endif // NEXIL_COMPONENTS_TD
