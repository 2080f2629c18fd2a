//===- walk.cpp - Walks the components of a design ------------------------===//
//
// Parses and verifies the design named on the command line and lists, for
// every component, its cells with their kinds, its groups, and its control
// program, statement by statement.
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
#include <string>

namespace nexil = orvex::nexil;

/// " with @g" when `op`, a conditional or loop, names the group that
/// computes its condition; empty otherwise.
static std::string getConditionGroup(mlir::Operation *op) {
  std::optional<llvm::StringRef> group;
  if (auto ifOp = llvm::dyn_cast<nexil::IfOp>(op))
    group = ifOp.getGroupName();
  else if (auto whileOp = llvm::dyn_cast<nexil::WhileOp>(op))
    group = whileOp.getGroupName();
  return group ? (" with @" + *group).str() : std::string();
}

/// Lists the statements of `body` in the order they are written, one a
/// line at `indent`, each followed by the statements of its own bodies.
static void listStatements(mlir::Block &body, unsigned indent) {
  for (mlir::Operation &op : body) {
    llvm::outs().indent(indent);
    if (auto enable = llvm::dyn_cast<nexil::EnableOp>(op)) {
      llvm::outs() << "enable @" << enable.getGroupName() << "\n";
    } else if (auto invoke = llvm::dyn_cast<nexil::InvokeOp>(op)) {
      llvm::outs() << "invoke @" << invoke.getCallee();
      // Each cell passed by reference is a dictionary of one entry: the name
      // it is passed under and the cell's symbol reference.
      for (auto entry :
           invoke.getRefCellsMap().getAsRange<mlir::DictionaryAttr>())
        for (mlir::NamedAttribute ref : entry)
          llvm::outs()
              << " [" << ref.getName().getValue() << " = @"
              << llvm::cast<mlir::FlatSymbolRefAttr>(ref.getValue()).getValue()
              << "]";
      llvm::outs() << "\n";
    } else if (auto conditional = llvm::dyn_cast<nexil::IfInterface>(op)) {
      // "nexil.if" and "nexil.static_if": the then body, and the else body
      // when there is one.
      llvm::outs() << op.getName() << getConditionGroup(&op) << "\n";
      listStatements(*conditional.getThenBody(), indent + 2);
      if (mlir::Block *elseBody = conditional.getElseBody()) {
        llvm::outs().indent(indent) << "else\n";
        listStatements(*elseBody, indent + 2);
      }
    } else if (auto repeat = llvm::dyn_cast<nexil::RepeatOp>(op)) {
      llvm::outs() << "nexil.repeat " << repeat.getCount() << " times\n";
      listStatements(repeat.getBody().front(), indent + 2);
    } else {
      // The composition operators, the loop and the static repetition hold
      // one body each, as their `getBody()`.
      llvm::outs() << op.getName() << getConditionGroup(&op) << "\n";
      for (mlir::Region &region : op.getRegions())
        for (mlir::Block &block : region)
          listStatements(block, indent + 2);
    }
  }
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

  llvm::outs() << "  control\n";
  listStatements(component.getControlOp().getBody().front(), 4);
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
