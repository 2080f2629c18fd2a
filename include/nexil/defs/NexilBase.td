//===- NexilBase.td - Dialect, base classes and constraints -*- tablegen -*-===//
//
// The `nexil` dialect, the base class of its operations and the constraints
// shared by their declarations.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_BASE_TD
#define NEXIL_BASE_TD

include "mlir/IR/OpBase.td"
include "mlir/IR/AttrTypeBase.td"

def Nexil_Dialect : Dialect {
  let name = "nexil";
  let summary = "Structurally described, explicitly scheduled hardware";
  let description = [{
    Components with typed ports, cells, a wires region of guarded assignments
    and groups, and a control program that schedules the groups.
  }];
  let cppNamespace = "::orvex::nexil";
  let dependentDialects = ["::orvex::hw::HWDialect"];
}

class Nexil_Op<string mnemonic, list<Trait> traits = []>
    : Op<Nexil_Dialect, mnemonic, traits>;

// MLIR has no token type of its own, so this accepts every type; the name
// keeps the contract of the ports that must not carry one.
def Nexil_AnyNonToken : Type<CPred<"true">, "any non-token type">;

def Nexil_Region1 : SizedRegion<1>;

// The two named operands or results carry the same type.
class Nexil_SameType<string lhs, string rhs>
    : TypesMatchWith<"lhs and rhs types should be equivalent", lhs, rhs,
                     "$_self">;

// A cell that is its instance name, its attributes and its port types:
// `@name attr-dict : types`, built from the name and the types in port order.
class Nexil_NamedCellOp<string mnemonic, list<Trait> traits = []>
    : Nexil_Op<mnemonic, traits> {
  let arguments = (ins SymbolNameAttr:$sym_name);
  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$instanceName,
                   "::mlir::TypeRange":$resultTypes), [{
      $_state.addAttribute("sym_name", $_builder.getStringAttr(instanceName));
      $_state.addTypes(resultTypes);
    }]>
  ];
  let assemblyFormat = [{
    custom<CellSymbolName>($sym_name) attr-dict `:` type(results)
  }];
}

#endif // NEXIL_BASE_TD
