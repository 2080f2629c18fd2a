//===- HW.td - Stand-in hardware-core dialect --------------*- tablegen -*-===//
//
// A small stand-in for the sibling `hw` dialect: external modules, their
// module type, parameter declarations and constants.
//
//===----------------------------------------------------------------------===//

#ifndef ORVEX_HW_TD
#define ORVEX_HW_TD

include "mlir/IR/OpBase.td"
include "mlir/IR/SymbolInterfaces.td"

def HW_Dialect : Dialect {
  let name = "hw";
  let summary = "Stand-in hardware-core dialect";
  let cppNamespace = "::orvex::hw";
}

class HW_Op<string mnemonic, list<Trait> traits = []>
    : Op<HW_Dialect, mnemonic, traits>;

#endif // ORVEX_HW_TD
