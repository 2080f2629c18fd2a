//===- Comb.cpp - Stand-in `comb` dialect ---------------------------------===//
//
// Registration of the `comb` stand-in; its operations are all declarative.
//
//===----------------------------------------------------------------------===//

#include "orvex/comb/Comb.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace orvex::comb;

#include "orvex/comb/CombDialect.cpp.inc"

void CombDialect::initialize() {
  addOperations<
#define GET_OP_LIST
#include "orvex/comb/Comb.cpp.inc"
      >();
}

#define GET_OP_CLASSES
#include "orvex/comb/Comb.cpp.inc"
