//===- HW.cpp - Stand-in `hw` dialect -------------------------------------===//

#include "orvex/hw/HW.h"

using namespace mlir;
using namespace orvex::hw;

#include "orvex/hw/HWDialect.cpp.inc"

void HWDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "orvex/hw/HW.cpp.inc"
      >();
}

#define GET_OP_CLASSES
#include "orvex/hw/HW.cpp.inc"
