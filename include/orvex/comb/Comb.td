//===- Comb.td - Stand-in combinational-logic dialect ------*- tablegen -*-===//

#ifndef ORVEX_COMB_TD
#define ORVEX_COMB_TD

include "mlir/IR/OpBase.td"

def Comb_Dialect : Dialect {
  let name = "comb";
  let summary = "Stand-in combinational-logic dialect";
  let cppNamespace = "::orvex::comb";
}

class Comb_Op<string mnemonic, list<Trait> traits = []>
    : Op<Comb_Dialect, mnemonic, traits>;

#endif // ORVEX_COMB_TD
