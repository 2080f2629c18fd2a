//===- NexilDialect.cpp - Registration of the nexil dialect ---------------===//
//
// The dialect class, its registration of every operation and its assembly
// interface.
//
//===----------------------------------------------------------------------===//

#include "nexil/NexilOps.h"

#include "mlir/IR/OpImplementation.h"
#include "orvex/hw/HW.h"

using namespace mlir;
using namespace orvex::nexil;

#include "nexil/defs/NexilDialect.cpp.inc"

namespace {
/// Adds no aliases: every attribute and type of a design prints in full.
struct NexilOpAsmDialectInterface : public OpAsmDialectInterface {
  using OpAsmDialectInterface::OpAsmDialectInterface;
};
} // namespace

void NexilDialect::initialize() {
  // The generated list is sorted by class name.
  addOperations<
#define GET_OP_LIST
#include "nexil/defs/NexilOps.cpp.inc"
      >();
  addInterfaces<NexilOpAsmDialectInterface>();
}
