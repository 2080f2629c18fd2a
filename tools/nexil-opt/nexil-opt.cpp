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
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/raw_ostream.h"

/// Names this library's version after LLVM's in `--version`.
static void printNexilVersion(llvm::raw_ostream &os) {
  os << "nexil version " NEXIL_VERSION "\n";
}

int main(int argc, char **argv) {
  llvm::cl::AddExtraVersionPrinter(printNexilVersion);
  mlir::registerTransformsPasses();

  mlir::DialectRegistry registry;
  registry.insert<orvex::nexil::NexilDialect, orvex::hw::HWDialect,
                  orvex::comb::CombDialect, orvex::fsm::FSMDialect,
                  mlir::func::FuncDialect>();
  return mlir::asMainReturnCode(
      mlir::MlirOptMain(argc, argv, "nexil optimizer driver\n", registry));
}
