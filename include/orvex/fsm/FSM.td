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

def MachineOp : FSM_Op<"machine", [NoTerminator, SingleBlock]> {
  let summary = "finite-state machine";
  let description = [{
    A state machine whose body holds its states. It may stand inside the
    block of another operation and needs no terminator.

    ```mlir
    fsm.machine {
      ...
    }
    ```
  }];
  let regions = (region SizedRegion<1>:$body);
  let assemblyFormat = "attr-dict-with-keyword $body";
}

#endif // ORVEX_FSM_TD
