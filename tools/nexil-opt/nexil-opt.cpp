//===- nexil-opt.cpp - Host driver for the nexil dialect ------------------===//
//
// MlirOptMain with the nexil dialect, its sibling dialects and the builtin
// and func dialects registered.
//
// MLIR parses text, prints and walks nested regions recursively, so the
// driver runs on a thread with a large stack and rejects input nested deeper
// than that stack holds: text before MLIR parses it, bytecode once MLIR's
// reader, which does not recurse, has read it.
//
//===----------------------------------------------------------------------===//

#include "TextNesting.h"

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
#include "mlir/IR/Verifier.h"
#include "mlir/Pass/Pass.h"
#include "mlir/Pass/PassManager.h"
#include "mlir/Support/FileUtilities.h"
#include "mlir/Tools/mlir-opt/MlirOptMain.h"
#include "mlir/Transforms/Passes.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Process.h"
#include "llvm/Support/ProgramStack.h"
#include "llvm/Support/ToolOutputFile.h"
#include "llvm/Support/raw_ostream.h"

#if defined(__GLIBC__)
#include <pthread.h>
#endif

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

/// The deepest nesting accepted where MLIR destroys the IR itself, in time
/// quadratic in its depth: with a split input, checked diagnostics, a
/// reproducer or a dumped pipeline; a round-trip check, which builds and
/// destroys two copies more, accepts half as deep.
static constexpr size_t kTornDownDepth = 8192;
static constexpr size_t kRoundTripDepth = kTornDownDepth / 2;

/// The deepest nesting of brackets MLIR's parser meets in any of the chunks
/// `-split-input-file` cuts `text` into at `splitMarker`.
/// Fails with a message where MLIR's lexer would read past a chunk.
static FailureOr<size_t> getTextNestingDepth(StringRef text,
                                             StringRef splitMarker,
                                             StringRef inputName) {
  size_t deepest = 0, index = 0;
  for (StringRef chunk : nexil_opt::splitAtMarker(text, splitMarker)) {
    ++index;
    nexil_opt::ChunkNesting nesting = nexil_opt::getChunkNesting(chunk);
    if (nesting.readsPastEnd && chunk.end() != text.end()) {
      llvm::errs()
          << inputName << ": chunk " << index << " (from line "
          << 1 + text.take_front(chunk.data() - text.data()).count('\n')
          << ") ends inside a string, which MLIR's lexer would read "
             "past\n";
      return failure();
    }
    deepest = std::max(deepest, nesting.depth);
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

/// The deepest nesting of regions below `op`, counting its own regions as
/// one level.
static size_t getNestingDepthBelow(Operation *op) {
  size_t deepest = 0;
  for (Region &region : op->getRegions())
    for (Block &block : region)
      deepest = std::max(deepest, 1 + getRegionNestingDepth(block));
  return deepest;
}

/// Erases what `op` holds without recursion.
static void eraseBody(Operation *op) {
  for (Region &region : op->getRegions())
    for (Block &block : region)
      eraseNested(block);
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

/// Fails with a message when `depth` is deeper than `limit`.
static LogicalResult checkNestingDepth(size_t depth, StringRef inputName,
                                       size_t limit = kMaxNestingDepth) {
  if (depth <= limit)
    return success();
  llvm::errs() << inputName << ": input nests " << depth
               << " levels deep, deeper than the " << limit
               << " levels this driver accepts";
  if (limit != kMaxNestingDepth)
    llvm::errs() << " in this mode";
  llvm::errs() << "\n";
  return failure();
}

namespace {
/// What the driver knows of one run: the input's nesting depth, once
/// measured, and whether the output was written by `WriteAndErasePass`.
struct DriverState {
  std::string inputName;
  size_t depth = 0;
  bool wroteOutput = false;
};

/// Measures the nesting depth of bytecode input that MlirOptMain read
/// without verifying it, then verifies it as MlirOptMain would have. MLIR's
/// bytecode reader keeps its own stack of regions, so the depth can be
/// measured on what it built instead of on a scratch reading first. Deep
/// text, measured before parsing, is verified here too: where verification
/// fails MLIR's parser would destroy the IR itself.
struct CheckDepthAndVerifyPass
    : public PassWrapper<CheckDepthAndVerifyPass, OperationPass<>> {
  MLIR_DEFINE_EXPLICIT_INTERNAL_INLINE_TYPE_ID(CheckDepthAndVerifyPass)

  CheckDepthAndVerifyPass(DriverState &state, bool measure, bool verify)
      : state(state), measure(measure), verify(verify) {}
  StringRef getArgument() const final { return "nexil-check-depth"; }
  StringRef getName() const final { return "CheckDepthAndVerify"; }

  void runOnOperation() override {
    Operation *root = getOperation();
    if (measure)
      state.depth = getNestingDepthBelow(root);
    if (failed(checkNestingDepth(state.depth, state.inputName))) {
      eraseBody(root);
      return signalPassFailure();
    }
    if (verify && failed(mlir::verify(root))) {
      if (state.depth >= kDeepOutputDepth)
        eraseBody(root);
      return signalPassFailure();
    }
    markAllAnalysesPreserved();
  }

  DriverState &state;
  bool measure;
  bool verify;
};

/// Writes the result of the pipeline as MlirOptMain would, then erases what
/// the top-level operation holds without recursion, leaving MlirOptMain an
/// empty operation to print to nowhere and destroy. Does nothing for input
/// nested less than `kDeepOutputDepth` deep.
struct WriteAndErasePass
    : public PassWrapper<WriteAndErasePass, OperationPass<>> {
  MLIR_DEFINE_EXPLICIT_INTERNAL_INLINE_TYPE_ID(WriteAndErasePass)

  WriteAndErasePass(raw_ostream &os, const MlirOptMainConfig &config,
                    DriverState &state)
      : os(os), config(config), state(state) {}
  StringRef getArgument() const final { return "nexil-write-and-erase"; }
  StringRef getName() const final { return "WriteAndErase"; }

  void runOnOperation() override {
    markAllAnalysesPreserved();
    if (state.depth < kDeepOutputDepth)
      return;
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
      AsmState asmState(root, OpPrintingFlags());
      os << OpWithState(root, asmState) << '\n';
    }
    state.wroteOutput = true;
    eraseBody(root);
  }

  raw_ostream &os;
  const MlirOptMainConfig &config;
  DriverState &state;
};

/// Erases what the top-level operation holds without recursion once a pass
/// on it failed, so that MLIR destroys a shallow operation. Nested pipelines
/// report to their parent pass only after all their work is done.
struct EraseOnFailure : public PassInstrumentation {
  explicit EraseOnFailure(const DriverState &state) : state(state) {}

  void runAfterPassFailed(Pass *, Operation *op) override {
    if (!op->getParentOp() && state.depth >= kDeepOutputDepth)
      eraseBody(op);
  }

  const DriverState &state;
};

/// Forwards to another stream, and drops what MlirOptMain writes once
/// `WriteAndErasePass` wrote the output.
class OutputStream : public raw_ostream {
public:
  OutputStream(raw_ostream &os, const DriverState &state)
      : os(os), state(state) {}
  ~OutputStream() override { flush(); }

private:
  void write_impl(const char *ptr, size_t size) override {
    if (!state.wroteOutput)
      os.write(ptr, size);
    position += size;
  }
  uint64_t current_pos() const override { return position; }

  raw_ostream &os;
  const DriverState &state;
  uint64_t position = 0;
};
} // namespace

/// Whether a command-line option of MLIR's that no header declares was
/// given.
static bool isOptionGiven(StringRef name) {
  llvm::cl::Option *option = llvm::cl::getRegisteredOptions().lookup(name);
  return option && option->getNumOccurrences();
}

/// Whether the user may see the pipeline that runs, to replay it: in a
/// reproducer, or dumped. The driver's own passes stay out of it.
static bool exposesPipeline(const MlirOptMainConfig &config) {
  return !config.getReproducerFilename().empty() ||
         config.shouldDumpPassPipeline() ||
         isOptionGiven("mlir-pass-pipeline-crash-reproducer");
}

/// Whether `WriteAndErasePass` may write the output: where one result goes
/// to one output, unchecked, and the pipeline stays the user's.
static bool mayWriteOutputItself(const MlirOptMainConfig &config) {
  return config.inputSplitMarker().empty() &&
         !config.shouldVerifyDiagnostics() && !config.shouldVerifyRoundtrip() &&
         !exposesPipeline(config) &&
         (config.shouldEmitBytecode() || !config.bytecodeVersionToEmit());
}

/// Whether the nesting depth of bytecode input is measured, and the input
/// verified, once MlirOptMain read it: where nothing between reading and the
/// pipeline walks it and the diagnostics are not checked. (A verifier error
/// then lacks the note on the bytecode's producer that MLIR's reader adds.)
static bool measuresDepthAfterReading(const MlirOptMainConfig &config) {
  return mayWriteOutputItself(config) && !config.shouldRunReproducer();
}

/// MlirOptMain on the input file, with its nesting depth checked before any
/// step that recurses through it.
static LogicalResult runDriver(int argc, char **argv, llvm::StringRef toolName,
                               DialectRegistry &registry) {
  auto [inputFilename, outputFilename] =
      registerAndParseCLIOptions(argc, argv, toolName, registry);
  MlirOptMainConfig config = MlirOptMainConfig::createFromCLOptions();
#if !defined(__GLIBC__)
  // Worker threads would run on the default stack.
  if (llvm::cl::Option *option =
          llvm::cl::getRegisteredOptions().lookup("mlir-disable-threading"))
    if (!option->getNumOccurrences())
      option->addOccurrence(0, "mlir-disable-threading", "true");
#endif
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
  // MLIR's split loops forever on a marker of two characters or fewer.
  StringRef splitMarker = config.inputSplitMarker();
  if (!splitMarker.empty() && splitMarker.size() <= 2) {
    llvm::errs() << "split marker '" << splitMarker
                 << "' is shorter than three characters\n";
    return failure();
  }
  DriverState state;
  state.inputName = input->getBufferIdentifier().str();
  bool bytecode = isBytecode(input->getMemBufferRef());
  bool checkAfterReading = bytecode && measuresDepthAfterReading(config);
  if (!checkAfterReading) {
    FailureOr<size_t> depth =
        bytecode ? getBytecodeNestingDepth(*input, registry)
                 : getTextNestingDepth(input->getBuffer(), splitMarker,
                                       state.inputName);
    if (failed(depth))
      return failure();
    state.depth = *depth;
    size_t limit = mayWriteOutputItself(config)     ? kMaxNestingDepth
                   : config.shouldVerifyRoundtrip() ? kRoundTripDepth
                                                    : kTornDownDepth;
    if (failed(checkNestingDepth(state.depth, state.inputName, limit)))
      return failure();
  }
  std::unique_ptr<llvm::ToolOutputFile> output =
      openOutputFile(outputFilename, &errorMessage);
  if (!output) {
    llvm::errs() << errorMessage << "\n";
    return failure();
  }

  bool writeItself = mayWriteOutputItself(config) &&
                     (checkAfterReading || state.depth >= kDeepOutputDepth);
  // A reproducer's pipeline comes before the one set up here, so the input
  // is verified while read then.
  bool checkInPipeline =
      checkAfterReading || (writeItself && !config.shouldRunReproducer());
  bool verifyAfterReading = config.shouldVerifyOnParsing();
  MlirOptMainConfig pipelineConfig = config;
  if (checkInPipeline || writeItself) {
    if (checkInPipeline)
      config.verifyOnParsing(false);
    config.setPassPipelineSetupFn([&](PassManager &pm) -> LogicalResult {
      if (checkInPipeline)
        pm.addPass(std::make_unique<CheckDepthAndVerifyPass>(
            state, checkAfterReading, verifyAfterReading));
      if (failed(pipelineConfig.setupPassPipeline(pm)))
        return failure();
      if (writeItself) {
        pm.addPass(
            std::make_unique<WriteAndErasePass>(output->os(), config, state));
        pm.addInstrumentation(std::make_unique<EraseOnFailure>(state));
      }
      return success();
    });
  }
  OutputStream os(output->os(), state);
  if (failed(MlirOptMain(os, std::move(input), registry, config)))
    return failure();
  os.flush();
  output->keep();
  return success();
}

/// Runs `fn` on the large stack, and gives MLIR's worker threads, created
/// later with the default attributes, the same where the C library lets the
/// default be set; elsewhere `runDriver` keeps MLIR on the one thread.
static int runOnLargeStack(llvm::function_ref<int()> fn) {
#if defined(__GLIBC__)
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) == 0) {
    if (pthread_attr_setstacksize(&attr, kStackSize) == 0)
      pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
  }
#endif
  int result = EXIT_FAILURE;
  llvm::runOnNewStack(kStackSize, [&] { result = fn(); });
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
