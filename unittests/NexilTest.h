//===- NexilTest.h - Shared fixture of the unit tests -----------*- C++ -*-===//
//
// A context with the dialect loaded, a builder inserting into a fresh
// builtin module, and helpers to collect diagnostics and port names.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_UNITTESTS_NEXILTEST_H
#define NEXIL_UNITTESTS_NEXILTEST_H

#include "nexil/NexilOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "gtest/gtest.h"

#include <string>
#include <vector>

namespace orvex {
namespace nexil {

class NexilTest : public ::testing::Test {
protected:
  NexilTest() : builder(&context) {
    context.loadDialect<NexilDialect>();
    module = mlir::ModuleOp::create(loc);
    builder.setInsertionPointToEnd(module->getBody());
  }

  /// Collects the diagnostics reported while `fn` runs.
  std::vector<std::string> diagnosticsOf(llvm::function_ref<void()> fn) {
    std::vector<std::string> messages;
    mlir::ScopedDiagnosticHandler handler(&context,
                                          [&](mlir::Diagnostic &diag) {
                                            messages.push_back(diag.str());
                                            return mlir::success();
                                          });
    fn();
    return messages;
  }

  /// The names that `cell` gives `ports`, in order.
  static llvm::SmallVector<llvm::StringRef>
  namesOf(CellInterface cell, llvm::ArrayRef<mlir::Value> ports) {
    llvm::SmallVector<llvm::StringRef> names;
    for (mlir::Value port : ports)
      names.push_back(cell.portName(port));
    return names;
  }

  mlir::MLIRContext context;
  mlir::Location loc = mlir::UnknownLoc::get(&context);
  mlir::OpBuilder builder;
  mlir::OwningOpRef<mlir::ModuleOp> module;
};

} // namespace nexil
} // namespace orvex

#endif // NEXIL_UNITTESTS_NEXILTEST_H
