//===- FSM.td - Stand-in finite-state-machine dialect ------*- tablegen -*-===//

#ifndef ORVEX_FSM_TD
#define ORVEX_FSM_TD

include "mlir/IR/OpBase.td"

def FSM_Dialect : Dialect {
  let name = "fsm";
  let summary = "Stand-in finite-state-machine dialect";
  let cppNamespace = "::orvex::fsm";
}

class FSM_Op<string mnemonic, list<Trait> traits = []>
    : Op<FSM_Dialect, mnemonic, traits>;

#endif // ORVEX_FSM_TD
