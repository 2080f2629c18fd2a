//===- nexil-opt.cpp - Host driver for the nexil dialect ------------------===//
//
// MlirOptMain with the nexil dialect, its sibling dialects and the builtin
// and func dialects registered.
//
//===----------------------------------------------------------------------===//

#include "nexil/NexilDialect.h"
#include "orvex/comb/Comb.h"
#include "orvex/fsm/FSM.h"
#include "orvex/hw/HW.h"

#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/Tools/mlir-opt/MlirOptMain.h"
#include "mlir/Transforms/Passes.h"

int main(int argc, char **argv) {
  mlir::registerTransformsPasses();

  mlir::DialectRegistry registry;
  registry.insert<orvex::nexil::NexilDialect, orvex::hw::HWDialect,
                  orvex::comb::CombDialect, orvex::fsm::FSMDialect,
                  mlir::func::FuncDialect>();
  return mlir::asMainReturnCode(
      mlir::MlirOptMain(argc, argv, "nexil optimizer driver\n", registry));
}
