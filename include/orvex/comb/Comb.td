//===- Comb.td - Stand-in combinational-logic dialect ------*- tablegen -*-===//

#ifndef ORVEX_COMB_TD
#define ORVEX_COMB_TD

include "mlir/Interfaces/InferTypeOpInterface.td"
include "mlir/IR/OpBase.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

def Comb_Dialect : Dialect {
  let name = "comb";
  let summary = "Stand-in combinational-logic dialect";
  let cppNamespace = "::orvex::comb";
}

class Comb_Op<string mnemonic, list<Trait> traits = []>
    : Op<Comb_Dialect, mnemonic, traits>;

// A bitwise operation over one or more integers of one type (the type trait
// requires at least one operand).
class Comb_VariadicOp<string mnemonic>
    : Comb_Op<mnemonic, [Pure, Commutative, SameOperandsAndResultType]> {
  let arguments = (ins Variadic<AnySignlessInteger>:$inputs);
  let results = (outs AnySignlessInteger:$result);
  let assemblyFormat = "$inputs attr-dict `:` type($result)";
}

def AndOp : Comb_VariadicOp<"and"> {
  let summary = "bitwise and";
  let description = [{
    ```mlir
    %r = comb.and %a, %b : i8
    ```
  }];
}

def OrOp : Comb_VariadicOp<"or"> {
  let summary = "bitwise or";
}

def XorOp : Comb_VariadicOp<"xor"> {
  let summary = "bitwise exclusive or";
}

#endif // ORVEX_COMB_TD
