//===- FSM.cpp - Stand-in `fsm` dialect -------------------------------------===//

#include "orvex/fsm/FSM.h"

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
