//===- FuzzCommon.cpp - Invariants the fuzz targets check -----------------===//

#include "FuzzCommon.h"

#include "nexil/NexilDialect.h"
#include "nexil/NexilOps.h"
#include "orvex/comb/Comb.h"
#include "orvex/fsm/FSM.h"
#include "orvex/hw/HW.h"

#include "mlir/Bytecode/BytecodeWriter.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Pass/PassManager.h"
#include "mlir/Transforms/Passes.h"
#include "llvm/Support/raw_ostream.h"

#include <cstdlib>

using namespace mlir;

std::unique_ptr<MLIRContext> nexil_fuzz::makeContext() {
  DialectRegistry registry;
  registry.insert<orvex::nexil::NexilDialect, orvex::hw::HWDialect,
                  orvex::comb::CombDialect, orvex::fsm::FSMDialect,
                  func::FuncDialect>();
  auto context =
      std::make_unique<MLIRContext>(registry, MLIRContext::Threading::DISABLED);
  context->loadAllAvailableDialects();
  context->getDiagEngine().registerHandler(
      [](Diagnostic &) { return success(); });
  return context;
}

void nexil_fuzz::fail(const char *what, const std::string &detail) {
  llvm::errs() << "invariant broken: " << what << "\n" << detail << "\n";
  std::abort();
}

/// The print of `module`, custom or generic.
static std::string print(ModuleOp module, bool generic = false) {
  std::string text;
  llvm::raw_string_ostream os(text);
  OpPrintingFlags flags;
  if (generic)
    flags.printGenericOpForm();
  module.print(os, flags);
  return text;
}

/// Parses `text`, which must read back and verify; aborts with `what`
/// otherwise.
static OwningOpRef<ModuleOp> reparse(MLIRContext &context, StringRef text,
                                     const char *what) {
  ParserConfig config(&context, /*verifyAfterParse=*/false);
  OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(text, config);
  if (!module || failed(verify(*module)))
    nexil_fuzz::fail(what, text.str());
  return module;
}

/// Whether an attribute dictionary of `module` names one key twice. MLIR's
/// bytecode reader builds such dictionaries, which no text can express and
/// the verifier does not reject; they are the reader's fault, not this
/// library's.
static bool hasDuplicateKeys(ModuleOp module) {
  bool duplicate = false;
  auto check = [&](DictionaryAttr dict) {
    for (size_t i = 1; i < dict.size() && !duplicate; ++i)
      duplicate =
          dict.getValue()[i - 1].getName() == dict.getValue()[i].getName();
  };
  module->walk([&](Operation *op) {
    op->getAttrDictionary().walk(check);
    check(op->getAttrDictionary());
  });
  return duplicate;
}

/// How MLIR writes an empty symbol reference that no custom syntax prints:
/// text its parser rejects, so a print holding it is not read back.
static constexpr llvm::StringLiteral kUnreadable = "<<INVALID EMPTY SYMBOL>>";

/// Whether every component of `module` lists its input ports first, the only
/// order its custom syntax writes.
static bool hasInputsFirst(ModuleOp module) {
  WalkResult result = module->walk([](Operation *op) {
    IntegerAttr directions;
    if (auto component = dyn_cast<orvex::nexil::ComponentOp>(op))
      directions = component.getPortDirectionsAttr();
    else if (auto component = dyn_cast<orvex::nexil::CombComponentOp>(op))
      directions = component.getPortDirectionsAttr();
    if (!directions)
      return WalkResult::advance();
    const APInt &bits = directions.getValue();
    unsigned width = bits.getBitWidth();
    return bits == APInt::getHighBitsSet(width, width - bits.countr_zero())
               ? WalkResult::advance()
               : WalkResult::interrupt();
  });
  return !result.wasInterrupted();
}

/// The generic form of `module` with what a custom print writes differently
/// by design made equal: an invocation keeps the operand names of the text it
/// was read from, and a primitive read from text holds an empty parameter
/// array where a built one may hold none.
static std::string printComparable(ModuleOp module) {
  OwningOpRef<ModuleOp> copy = module.clone();
  ArrayAttr none = ArrayAttr::get(module.getContext(), {});
  copy->walk([&](Operation *op) {
    if (auto invoke = dyn_cast<orvex::nexil::InvokeOp>(op)) {
      invoke.setPortNamesAttr(none);
      invoke.setInputNamesAttr(none);
    } else if (auto primitive = dyn_cast<orvex::nexil::PrimitiveOp>(op)) {
      if (!primitive.getParametersAttr())
        primitive.setParametersAttr(none);
    }
  });
  return print(*copy, /*generic=*/true);
}

void nexil_fuzz::checkParsed(MLIRContext &context, ModuleOp module) {
  if (failed(verify(module)) || hasDuplicateKeys(module))
    return;
  std::string custom = print(module);
  std::string generic = print(module, /*generic=*/true);

  // Custom prints are compared with each other and, since a custom syntax
  // could drop the same thing from both, generic forms too; a component
  // whose ports are not inputs first reads back reordered.
  OwningOpRef<ModuleOp> again;
  if (!StringRef(custom).contains(kUnreadable)) {
    again = reparse(context, custom, "custom print does not read back");
    if (print(*again) != custom)
      fail("custom print is not a fixed point", custom);
    if (hasInputsFirst(module) &&
        printComparable(*again) != printComparable(module))
      fail("custom print reads back to another generic form", generic);
  }

  if (!StringRef(generic).contains(kUnreadable) &&
      print(*reparse(context, generic, "generic form does not read back")) !=
          custom)
    fail("generic form reads back to another print", generic);

  std::string bytecode;
  llvm::raw_string_ostream os(bytecode);
  if (succeeded(writeBytecodeToFile(module, os))) {
    OwningOpRef<ModuleOp> read =
        reparse(context, bytecode, "bytecode does not read back");
    if (print(*read) != custom)
      fail("bytecode reads back to another print", custom);
    if (print(*read, /*generic=*/true) != generic)
      fail("bytecode reads back to another generic form", generic);
  }

  if (!again)
    again = module.clone();
  PassManager pm(&context);
  pm.enableVerifier(false);
  pm.addPass(createCanonicalizerPass());
  if (succeeded(pm.run(*again)) && failed(verify(*again)))
    fail("canonicalization breaks verification", custom);
}
