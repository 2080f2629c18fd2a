//===- walk.cpp - Walks the components of a design ------------------------===//
//
// Parses and verifies the design named on the command line and lists, for
// every component, its cells with their kinds, its groups, and what its
// control program enables, invokes and tests, in program order.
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

#include <optional>

namespace nexil = orvex::nexil;

/// The group that computes the condition of a conditional or loop, when it
/// names one.
static std::optional<llvm::StringRef> getConditionGroup(mlir::Operation *op) {
  if (auto ifOp = llvm::dyn_cast<nexil::IfOp>(op))
    return ifOp.getGroupName();
  if (auto whileOp = llvm::dyn_cast<nexil::WhileOp>(op))
    return whileOp.getGroupName();
  return std::nullopt;
}

/// Lists the cells, groups and control program of `component`.
static void listComponent(nexil::ComponentOp component) {
  llvm::outs() << "@" << component.getName() << "\n";

  // The cells stand directly in the body, each with one result per port.
  for (nexil::CellInterface cell :
       component.getBodyBlock()->getOps<nexil::CellInterface>()) {
    llvm::outs() << "  cell @" << cell.instanceName() << ": "
                 << cell->getName();
    if (auto instance = llvm::dyn_cast<nexil::InstanceOp>(cell.getOperation()))
      llvm::outs() << " of @" << instance.getComponentName();
    if (cell.isCombinational())
      llvm::outs() << " (combinational)";
    llvm::outs() << "\n";
  }

  // A verified component holds one wires and one control operation.
  for (nexil::GroupInterface group :
       component.getWiresOp().getOps<nexil::GroupInterface>())
    llvm::outs() << "  group @" << group.symName().getValue() << ": "
                 << group->getName() << "\n";

  // A pre-order walk meets the statements in the order they are written.
  component.getControlOp().walk<mlir::WalkOrder::PreOrder>(
      [](mlir::Operation *op) {
        if (auto enable = llvm::dyn_cast<nexil::EnableOp>(op))
          llvm::outs() << "  enable @" << enable.getGroupName() << "\n";
        else if (auto invoke = llvm::dyn_cast<nexil::InvokeOp>(op))
          llvm::outs() << "  invoke @" << invoke.getCallee() << "\n";
        else if (std::optional<llvm::StringRef> group = getConditionGroup(op))
          llvm::outs() << "  condition @" << *group << " of " << op->getName()
                       << "\n";
      });
}

int main(int argc, char **argv) {
  if (argc != 2) {
    llvm::errs() << "usage: nexil-walk <design.mlir>\n";
    return 2;
  }

  mlir::DialectRegistry registry;
  registry.insert<nexil::NexilDialect, orvex::hw::HWDialect,
                  orvex::comb::CombDialect, orvex::fsm::FSMDialect>();
  mlir::MLIRContext context(registry);
  // Parsing verifies the design; errors point into its source, as in host.cpp.
  llvm::SourceMgr sourceMgr;
  mlir::SourceMgrDiagnosticHandler diagnostics(sourceMgr, &context);
  mlir::OwningOpRef<mlir::ModuleOp> module =
      mlir::parseSourceFile<mlir::ModuleOp>(argv[1], sourceMgr,
                                            mlir::ParserConfig(&context));
  if (!module)
    return 1;

  // A nexil.comb_component has no groups or control program.
  for (nexil::ComponentOp component : module->getOps<nexil::ComponentOp>())
    listComponent(component);
  return 0;
}
