//===- host.cpp - A host tool built against the installed package ---------===//
//
// Registers the nexil dialect and its siblings, parses and verifies the
// design named on the command line with diagnostics located in its source,
// lists the ports of every component and prints the design.
//
//===----------------------------------------------------------------------===//

#include "nexil/NexilDialect.h"
#include "nexil/NexilOps.h"
#include "orvex/comb/Comb.h"
#include "orvex/fsm/FSM.h"
#include "orvex/hw/HW.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/raw_ostream.h"

namespace nexil = orvex::nexil;

int main(int argc, char **argv) {
  if (argc != 2) {
    llvm::errs() << "usage: nexil-host <design.mlir>\n";
    return 2;
  }

  mlir::DialectRegistry registry;
  registry.insert<nexil::NexilDialect, orvex::hw::HWDialect,
                  orvex::comb::CombDialect, orvex::fsm::FSMDialect>();
  mlir::MLIRContext context(registry);
  // An error shows its location and source line only, not the failing
  // operation after it.
  context.printOpOnDiagnostic(false);

  // Errors read "design.mlir:5:19: error: ..." with the line they point at.
  llvm::SourceMgr sourceMgr;
  mlir::SourceMgrDiagnosticHandler diagnostics(sourceMgr, &context);

  // Parsing verifies the design too.
  mlir::OwningOpRef<mlir::ModuleOp> module =
      mlir::parseSourceFile<mlir::ModuleOp>(argv[1], sourceMgr,
                                            mlir::ParserConfig(&context));
  if (!module)
    return 1;

  for (nexil::ComponentInterface component :
       module->getOps<nexil::ComponentInterface>()) {
    llvm::outs() << "// @" << component.getName() << "\n";
    for (const nexil::PortInfo &port : component.getPortInfo()) {
      llvm::outs() << (port.direction == nexil::Input ? "//   in  "
                                                      : "//   out ")
                   << port.name.getValue() << ": " << port.type;
      if (port.attributes && !port.attributes.empty())
        llvm::outs() << " " << port.attributes;
      llvm::outs() << "\n";
    }
  }

  module->print(llvm::outs());
  llvm::outs() << "\n";
  return 0;
}
