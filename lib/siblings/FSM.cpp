//===- FSM.cpp - Stand-in `fsm` dialect -----------------------------------===//
//
// Registration of the `fsm` stand-in; its operations are all declarative.
//
//===----------------------------------------------------------------------===//

#include "orvex/fsm/FSM.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace orvex::fsm;

#include "orvex/fsm/FSMDialect.cpp.inc"

void FSMDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "orvex/fsm/FSM.cpp.inc"
      >();
}

#define GET_OP_CLASSES
#include "orvex/fsm/FSM.cpp.inc"
