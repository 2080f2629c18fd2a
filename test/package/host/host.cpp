//===- host.cpp - A host tool built against the installed package ---------===//
//
// Registers the nexil dialect in a fresh context, parses the design named on
// the command line, verifies it and prints it.
//
//===----------------------------------------------------------------------===//

#include "nexil/NexilDialect.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"
#include "llvm/Support/raw_ostream.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    llvm::errs() << "usage: nexil-host <design.mlir>\n";
    return 2;
  }

  mlir::DialectRegistry registry;
  registry.insert<orvex::nexil::NexilDialect>();
  mlir::MLIRContext context(registry);

  // Verify separately from parsing, as a host that builds IR itself would.
  mlir::ParserConfig config(&context, /*verifyAfterParse=*/false);
  mlir::OwningOpRef<mlir::ModuleOp> module =
      mlir::parseSourceFile<mlir::ModuleOp>(argv[1], config);
  if (!module)
    return 1;
  if (mlir::failed(mlir::verify(*module)))
    return 1;

  module->print(llvm::outs());
  llvm::outs() << "\n";
  return 0;
}
