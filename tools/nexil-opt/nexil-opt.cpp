//===- nexil-opt.cpp - Host driver for the nexil dialect ------------------===//
//
// MlirOptMain with the nexil dialect, its sibling dialects and the builtin
// and func dialects registered.
//
// MLIR parses, prints and walks nested regions recursively, so the driver
// runs on a thread with a large stack and rejects input nested deeper than
// that stack holds before it reaches MLIR.
//
//===----------------------------------------------------------------------===//

#include "nexil/NexilDialect.h"
#include "orvex/comb/Comb.h"
#include "orvex/fsm/FSM.h"
#include "orvex/hw/HW.h"

#include "mlir/Bytecode/BytecodeReader.h"
#include "mlir/Bytecode/BytecodeWriter.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/AsmState.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Pass/Pass.h"
#include "mlir/Pass/PassManager.h"
#include "mlir/Support/FileUtilities.h"
#include "mlir/Tools/mlir-opt/MlirOptMain.h"
#include "mlir/Transforms/Passes.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Process.h"
#include "llvm/Support/ToolOutputFile.h"
#include "llvm/Support/raw_ostream.h"
#include "llvm/Support/thread.h"

#include <pthread.h>

using namespace mlir;

/// Names this library's version after LLVM's in `--version`.
static void printNexilVersion(llvm::raw_ostream &os) {
  os << "nexil version " NEXIL_VERSION "\n";
}

/// The stack of the driver's thread and of MLIR's worker threads.
static constexpr unsigned kStackSize = 3u << 30;

/// The deepest nesting accepted: of brackets in text, of regions in
/// bytecode. MLIR's text parser takes about 2.5 KiB of stack per level of
/// control, under the sanitizers too, so the stack above holds this depth
/// four times over.
static constexpr size_t kMaxNestingDepth = 1 << 18;

/// From this depth on the driver writes the output itself and then erases
/// the IR without recursion: MLIR destroys nested regions in time quadratic
/// in their depth, each region dropping the references of everything below
/// it before its operations go.
static constexpr size_t kDeepOutputDepth = 4096;

/// The deepest nesting of "{", "(", "[" and "<" in `text`, outside string
/// literals and comments; "->" closes nothing.
static size_t getTextNestingDepth(StringRef text) {
  size_t depth = 0, deepest = 0;
  for (size_t i = 0, e = text.size(); i < e; ++i) {
    switch (text[i]) {
    case '"':
      for (++i; i < e && text[i] != '"'; ++i)
        if (text[i] == '\\')
          ++i;
      break;
    case '/':
      if (i + 1 < e && text[i + 1] == '/')
        i = std::min(text.find('\n', i), e);
      break;
    case '-':
      if (i + 1 < e && text[i + 1] == '>')
        ++i;
      break;
    case '{':
    case '(':
    case '[':
    case '<':
      deepest = std::max(deepest, ++depth);
      break;
    case '}':
    case ')':
    case ']':
    case '>':
      if (depth)
        --depth;
      break;
    default:
      break;
    }
  }
  return deepest;
}

/// Erases the operations of `block` without recursion: innermost first,
/// each once its regions are empty.
static void eraseNested(Block &block) {
  std::vector<Operation *> order;
  std::vector<Block *> pending = {&block};
  while (!pending.empty()) {
    Block *current = pending.back();
    pending.pop_back();
    for (Operation &op : *current) {
      order.push_back(&op);
      for (Region &region : op.getRegions())
        for (Block &nested : region)
          pending.push_back(&nested);
    }
  }
  for (Operation *op : order) {
    for (OpOperand &operand : op->getOpOperands())
      operand.drop();
    for (BlockOperand &successor : op->getBlockOperands())
      successor.drop();
  }
  for (Operation *op : llvm::reverse(order)) {
    for (Region &region : op->getRegions())
      while (!region.empty())
        region.front().erase();
    op->erase();
  }
}

/// The deepest nesting of regions in `block`, found without recursion.
static size_t getRegionNestingDepth(Block &block) {
  size_t deepest = 0;
  std::vector<std::pair<Block *, size_t>> pending = {{&block, 0}};
  while (!pending.empty()) {
    auto [current, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (Operation &op : *current)
      for (Region &region : op.getRegions())
        for (Block &nested : region)
          pending.push_back({&nested, depth + 1});
  }
  return deepest;
}

/// The deepest nesting of regions in the bytecode `buffer`, read into a
/// scratch context without verification; 0 when it does not read, which
/// leaves the diagnostic to MLIR's own reading.
static size_t getBytecodeNestingDepth(llvm::MemoryBufferRef buffer,
                                      DialectRegistry &registry) {
  MLIRContext context(registry, MLIRContext::Threading::DISABLED);
  context.allowUnregisteredDialects();
  context.getDiagEngine().registerHandler([](Diagnostic &) {});
  ParserConfig config(&context, /*verifyAfterParse=*/false);
  Block block;
  size_t depth = 0;
  if (succeeded(readBytecodeFile(buffer, &block, config)))
    depth = getRegionNestingDepth(block);
  eraseNested(block);
  return depth;
}

/// The nesting depth of `buffer`; fails with a diagnostic when it is deeper
/// than the driver's stack holds.
static FailureOr<size_t> checkNestingDepth(const llvm::MemoryBuffer &buffer,
                                           DialectRegistry &registry) {
  size_t depth = isBytecode(buffer.getMemBufferRef())
                     ? getBytecodeNestingDepth(buffer, registry)
                     : getTextNestingDepth(buffer.getBuffer());
  if (depth <= kMaxNestingDepth)
    return depth;
  llvm::errs() << buffer.getBufferIdentifier() << ": input nests " << depth
               << " levels deep, deeper than the " << kMaxNestingDepth
               << " levels this driver accepts\n";
  return failure();
}

namespace {
/// Writes the result of the pipeline as MlirOptMain would, then erases what
/// the top-level operation holds without recursion, leaving MlirOptMain an
/// empty operation to print to nowhere and destroy.
struct WriteAndErasePass
    : public PassWrapper<WriteAndErasePass, OperationPass<>> {
  MLIR_DEFINE_EXPLICIT_INTERNAL_INLINE_TYPE_ID(WriteAndErasePass)

  WriteAndErasePass(raw_ostream &os, const MlirOptMainConfig &config)
      : os(os), config(config) {}
  StringRef getArgument() const final { return "nexil-write-and-erase"; }

  void runOnOperation() override {
    Operation *root = getOperation();
    if (config.shouldEmitBytecode()) {
      BytecodeWriterConfig writerConfig;
      if (std::optional<int64_t> version = config.bytecodeVersionToEmit())
        writerConfig.setDesiredBytecodeVersion(*version);
      if (config.shouldElideResourceDataFromBytecode())
        writerConfig.setElideResourceDataFlag();
      if (failed(writeBytecodeToFile(root, os, writerConfig)))
        return signalPassFailure();
    } else {
      AsmState state(root, OpPrintingFlags());
      os << OpWithState(root, state) << '\n';
    }
    for (Region &region : root->getRegions())
      for (Block &block : region)
        eraseNested(block);
  }

  raw_ostream &os;
  const MlirOptMainConfig &config;
};
} // namespace

/// Whether the output of an input nested `depth` deep is written by
/// `WriteAndErasePass`: where one result goes to one output, unchecked.
static bool writesOutputItself(size_t depth, const MlirOptMainConfig &config) {
  return depth >= kDeepOutputDepth && config.inputSplitMarker().empty() &&
         !config.shouldVerifyDiagnostics() &&
         (config.shouldEmitBytecode() || !config.bytecodeVersionToEmit());
}

/// MlirOptMain on the input file, once its nesting depth is checked.
static LogicalResult runDriver(int argc, char **argv, llvm::StringRef toolName,
                               DialectRegistry &registry) {
  auto [inputFilename, outputFilename] =
      registerAndParseCLIOptions(argc, argv, toolName, registry);
  MlirOptMainConfig config = MlirOptMainConfig::createFromCLOptions();
  if (config.shouldShowDialects() || config.shouldListPasses())
    return MlirOptMain(argc, argv, inputFilename, outputFilename, registry);

  if (inputFilename == "-" &&
      llvm::sys::Process::FileDescriptorIsDisplayed(fileno(stdin)))
    llvm::errs() << "(processing input from stdin now, hit ctrl-c/ctrl-d to "
                    "interrupt)\n";
  std::string errorMessage;
  std::unique_ptr<llvm::MemoryBuffer> input =
      openInputFile(inputFilename, &errorMessage);
  if (!input) {
    llvm::errs() << errorMessage << "\n";
    return failure();
  }
  FailureOr<size_t> depth = checkNestingDepth(*input, registry);
  if (failed(depth))
    return failure();
  std::unique_ptr<llvm::ToolOutputFile> output =
      openOutputFile(outputFilename, &errorMessage);
  if (!output) {
    llvm::errs() << errorMessage << "\n";
    return failure();
  }
  raw_ostream *os = &output->os();
  MlirOptMainConfig pipelineConfig = config;
  if (writesOutputItself(*depth, config)) {
    config.setPassPipelineSetupFn([&](PassManager &pm) -> LogicalResult {
      if (failed(pipelineConfig.setupPassPipeline(pm)))
        return failure();
      pm.addPass(std::make_unique<WriteAndErasePass>(output->os(), config));
      return success();
    });
    os = &llvm::nulls();
  }
  if (failed(MlirOptMain(*os, std::move(input), registry, config)))
    return failure();
  output->keep();
  return success();
}

/// Runs `fn` on a thread with the large stack, and gives MLIR's worker
/// threads, created later with the default attributes, the same.
static int runOnLargeStack(llvm::function_ref<int()> fn) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) == 0) {
    if (pthread_attr_setstacksize(&attr, kStackSize) == 0)
      pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
  }
  int result = EXIT_FAILURE;
  llvm::thread worker(std::optional<unsigned>(kStackSize),
                      [&] { result = fn(); });
  worker.join();
  return result;
}

int main(int argc, char **argv) {
  llvm::InitLLVM init(argc, argv);
  llvm::cl::AddExtraVersionPrinter(printNexilVersion);
  mlir::registerTransformsPasses();

  mlir::DialectRegistry registry;
  registry.insert<orvex::nexil::NexilDialect, orvex::hw::HWDialect,
                  orvex::comb::CombDialect, orvex::fsm::FSMDialect,
                  mlir::func::FuncDialect>();
  return runOnLargeStack([&] {
    return mlir::asMainReturnCode(
        runDriver(argc, argv, "nexil optimizer driver\n", registry));
  });
}
