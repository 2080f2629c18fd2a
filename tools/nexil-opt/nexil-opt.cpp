//===- nexil-opt.cpp - Host driver for the nexil dialect ------------------===//
//
// MlirOptMain with the nexil dialect, its sibling dialects and the builtin
// and func dialects registered.
//
// MLIR parses, verifies, prints and destroys nested regions recursively,
// destroying them in time quadratic in their depth, so the driver measures
// how deep the input nests before MLIR reads it and refuses it deeper than
// the depth at which all of that stays fast, on a stack sized to that depth.
//
//===----------------------------------------------------------------------===//

#include "BytecodeHazards.h"
#include "StackGuard.h"
#include "TextNesting.h"

#include "nexil/NexilDialect.h"
#include "orvex/comb/Comb.h"
#include "orvex/fsm/FSM.h"
#include "orvex/hw/HW.h"

#include "mlir/Bytecode/BytecodeReader.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/AsmState.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Pass/PassInstrumentation.h"
#include "mlir/Pass/PassManager.h"
#include "mlir/Support/FileUtilities.h"
#include "mlir/Tools/mlir-opt/MlirOptMain.h"
#include "mlir/Transforms/Passes.h"
#include "llvm/ADT/Hashing.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/CrashRecoveryContext.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Process.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/ToolOutputFile.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;

/// Names this library's version after LLVM's in `--version`.
static void printNexilVersion(llvm::raw_ostream &os) {
  os << "nexil version " NEXIL_VERSION "\n";
}

/// The deepest nesting accepted, of brackets in text and of regions or of
/// attributes and types in bytecode. MLIR destroys nested regions in time
/// quadratic in their depth, each region dropping the references of
/// everything below it: about 2 s a copy of the IR at this depth, so that a
/// failed parse, a verifier error or a round-trip check, with its two copies
/// more, stays within seconds.
static constexpr size_t kMaxNestingDepth = 8192;

/// The stack of the driver's thread, in MiB: twice the 32 MiB that input
/// at the deepest nesting accepted needs on the deepest path, a round-trip
/// check, which parses it again in generic form, with two brackets a
/// region. The scratch reading of bytecode gets as much, and MLIR's worker
/// threads half of it. Deeper than the checks see, the overflow handler
/// reports a thread's overflow.
static llvm::cl::opt<unsigned>
    stackMiB("stack-mib",
             llvm::cl::desc("MiB of stack for the driver's thread, half of "
                            "it for each of MLIR's worker threads"),
             llvm::cl::init(64));

/// From this depth on the operation is left out of error messages unless
/// `--mlir-print-op-on-diagnostic` is given: its indentation alone grows
/// with the square of the depth.
static constexpr size_t kQuietDiagnosticDepth = 256;

/// Whether a command-line option of MLIR's that no header declares was
/// given.
static bool isOptionGiven(StringRef name) {
  llvm::cl::Option *option = llvm::cl::getRegisteredOptions().lookup(name);
  return option && option->getNumOccurrences();
}

/// Gives a command-line option of MLIR's that no header declares a value,
/// as if the user had.
static void setOption(StringRef name, StringRef value) {
  if (llvm::cl::Option *option = llvm::cl::getRegisteredOptions().lookup(name))
    option->addOccurrence(0, name, value);
}

namespace {
/// Pointers hashed so that storage allocated at a steady stride spreads
/// over the table, which the default hash of pointers does not.
struct ElementInfo : llvm::DenseMapInfo<const void *> {
  static unsigned getHashValue(const void *ptr) {
    return unsigned(llvm::hash_value(ptr));
  }
};

/// The nesting of attributes and types, one level for each that holds
/// others as a bracket of their text does; each measured once and without
/// recursion.
class ElementDepth {
public:
  using Element = llvm::PointerUnion<Attribute, Type>;

  size_t get(Element root) {
    if (root.isNull())
      return 0;
    SmallVector<std::pair<Element, bool>> pending = {{root, false}};
    while (!pending.empty()) {
      auto [element, measured] = pending.pop_back_val();
      SmallVector<Element> held;
      auto hold = [&](auto sub) {
        if (sub)
          held.push_back(sub);
      };
      if (auto attr = dyn_cast<Attribute>(element))
        attr.walkImmediateSubElements(hold, hold);
      else
        cast<Type>(element).walkImmediateSubElements(hold, hold);
      if (measured) {
        size_t depth = 0;
        for (Element sub : held)
          depth = std::max(depth, 1 + depths.lookup(sub.getOpaqueValue()));
        depths[element.getOpaqueValue()] = depth;
        continue;
      }
      if (!depths.try_emplace(element.getOpaqueValue(), 0).second)
        continue;
      pending.push_back({element, true});
      for (Element sub : held)
        pending.push_back({sub, false});
    }
    return depths.lookup(root.getOpaqueValue());
  }

private:
  llvm::DenseMap<const void *, size_t, ElementInfo> depths;
};
} // namespace

/// The levels of an operation's own attributes, types and locations that
/// its custom form may print without brackets (a symbol reference inside
/// the properties, a location naming its file) and that text therefore
/// does not count on top of its regions.
static constexpr size_t kElementAllowance = 8;

/// Returns how deep `block` nests, in regions and, below them, the
/// attributes, types and locations of an operation past
/// kElementAllowance, and erases its
/// operations, both without recursion: innermost first, each once its
/// regions are empty. The regions of the top-level operation count no
/// level, as the module around the top-level operations of text is
/// implicit.
static size_t measureAndErase(Block &block) {
  ElementDepth elements;
  size_t deepest = 0;
  std::vector<Operation *> order;
  std::vector<std::pair<Block *, size_t>> pending = {{&block, 0}};
  while (!pending.empty()) {
    auto [current, regionDepth] = pending.back();
    pending.pop_back();
    size_t depth = regionDepth == 0 ? 0 : regionDepth - 1;
    deepest = std::max(deepest, depth);
    auto meet = [&](ElementDepth::Element element) {
      size_t levels = elements.get(element);
      deepest = std::max(
          {deepest, levels,
           depth + std::max(levels, kElementAllowance) - kElementAllowance});
    };
    for (BlockArgument arg : current->getArguments()) {
      meet(arg.getType());
      meet(LocationAttr(arg.getLoc()));
    }
    for (Operation &op : *current) {
      order.push_back(&op);
      meet(op.getRawDictionaryAttrs());
      meet(op.getPropertiesAsAttribute());
      meet(LocationAttr(op.getLoc()));
      for (Type type : op.getResultTypes())
        meet(type);
      for (Region &region : op.getRegions())
        for (Block &nested : region)
          pending.push_back({&nested, regionDepth + 1});
    }
  }
  for (Operation *op : order) {
    for (OpOperand &operand : op->getOpOperands())
      operand.drop();
    for (BlockOperand &successor : op->getBlockOperands())
      successor.drop();
  }
  for (Operation *op : llvm::reverse(order))
    op->erase();
  return deepest;
}

/// How deep the attributes and types that bytecode keeps as text nest, as
/// MLIR's text parser reads each of them when it reads the bytecode; 0 for
/// bytecode that MLIR's reader will reject.
static size_t getBytecodeTextNestingDepth(ArrayRef<uint8_t> bytecode) {
  size_t deepest = 0;
  bool readable = nexil_opt::forEachTextElement(bytecode, [&](StringRef text) {
    deepest = std::max(deepest, nexil_opt::getChunkNesting(text).depth);
  });
  return readable ? deepest : 0;
}

/// How deep the bytecode `buffer` nests, read into a scratch context
/// without verification, with the run's dialects. Where MLIR's reader fails
/// it destroys what it read so far itself, recursively: the error is
/// reported and the process ends from the diagnostic handler instead.
static size_t getBytecodeNestingDepth(llvm::MemoryBufferRef buffer,
                                      DialectRegistry &registry,
                                      bool allowUnregisteredDialects) {
  MLIRContext context(registry, MLIRContext::Threading::DISABLED);
  context.allowUnregisteredDialects(allowUnregisteredDialects);
  llvm::SourceMgr sourceMgr;
  sourceMgr.AddNewSourceBuffer(llvm::MemoryBuffer::getMemBuffer(buffer),
                               llvm::SMLoc());
  SourceMgrDiagnosticHandler printer(sourceMgr, &context);
  context.getDiagEngine().registerHandler([&](Diagnostic &diag) {
    if (diag.getSeverity() != DiagnosticSeverity::Error)
      return;
    printer.emitDiagnostic(diag.getLocation(), diag.str(), diag.getSeverity());
    for (Diagnostic &note : diag.getNotes())
      printer.emitDiagnostic(note.getLocation(), note.str(),
                             note.getSeverity());
    llvm::errs().flush();
    std::exit(EXIT_FAILURE);
  });
  FallbackAsmResourceMap resources;
  ParserConfig config(&context, /*verifyAfterParse=*/false, &resources);
  Block block;
  (void)readBytecodeFile(buffer, &block, config);
  return measureAndErase(block);
}

/// Whether `chunk` starts, past blanks, comments and the alias definitions
/// that MLIR prints one a line before it, with a module: MLIR takes that as
/// the top-level operation, whose regions count no level, as it otherwise
/// adds a module around what it parses.
static bool startsWithModule(StringRef chunk) {
  chunk = chunk.ltrim();
  while (chunk.starts_with("//") || chunk.starts_with("#") ||
         chunk.starts_with("!"))
    chunk =
        chunk.drop_until([](char c) { return c == '\n' || c == '\r'; }).ltrim();
  for (StringRef name : {"module", "builtin.module", "\"builtin.module\""})
    if (chunk.consume_front(name))
      return chunk.empty() || !(llvm::isAlnum(chunk.front()) ||
                                StringRef("_$.").contains(chunk.front()));
  return false;
}

/// Fails with a message where a chunk of `text` would make MLIR's lexer
/// read past its end; returns the deepest nesting of brackets MLIR's parser
/// meets in any chunk otherwise, less the braces of a top-level module.
static FailureOr<size_t> getTextNestingDepth(StringRef text,
                                             StringRef splitMarker,
                                             StringRef inputName) {
  size_t deepest = 0;
  size_t index = 0;
  for (StringRef chunk : nexil_opt::splitAtMarker(text, splitMarker)) {
    ++index;
    nexil_opt::ChunkNesting nesting = nexil_opt::getChunkNesting(chunk);
    // The last chunk ends where the input's buffer does, in its NUL.
    if (nesting.readsPastEnd && chunk.end() != text.end()) {
      // A chunk after a marker starts on the marker's line.
      size_t line = 1 +
                    text.take_front(chunk.data() - text.data()).count('\n') +
                    (index > 1 && chunk.starts_with("\n"));
      llvm::errs() << inputName << ": chunk " << index << " (from line " << line
                   << ") ends inside a string, which MLIR's lexer "
                   << "would read past\n";
      return failure();
    }
    size_t depth = nesting.depth;
    if (depth && startsWithModule(chunk))
      --depth;
    deepest = std::max(deepest, depth);
  }
  return deepest;
}

namespace {
/// A file a run writes, with the option that names it.
struct OutputFile {
  StringRef option;
  std::string filename;
};
} // namespace

/// Every file a run may write: `-o`, MLIR's options that name an output, as
/// given, and standard output, which "-" names for any of them.
static SmallVector<OutputFile> getOutputFiles(const MlirOptMainConfig &config,
                                              StringRef outputFilename) {
  SmallVector<OutputFile> outputs = {
      {"", outputFilename.str()},
      {"--log-actions-to", config.getDebugConfig().getLogActionsTo().str()},
      {"--mlir-generate-reproducer", config.getReproducerFilename().str()},
      {"--remarks-output-file", config.getRemarksOutputFile()}};
  // The pass manager's options are declared by no header; this one is a
  // plain string option.
  StringRef crashReproducer = "mlir-pass-pipeline-crash-reproducer";
  if (isOptionGiven(crashReproducer))
    outputs.push_back(
        {"--mlir-pass-pipeline-crash-reproducer",
         static_cast<llvm::cl::opt<std::string> *>(
             llvm::cl::getRegisteredOptions().lookup(crashReproducer))
             ->getValue()});
  outputs.push_back({"", "-"});
  return outputs;
}

/// Whether the output file `outputFilename` is the input file, as a name
/// or as the file standard input or output is.
static bool isSameFile(StringRef inputFilename, StringRef outputFilename) {
  namespace fs = llvm::sys::fs;
  auto getStatus = [](StringRef filename, int standardFd,
                      fs::file_status &status) {
    return filename == "-" ? fs::status(standardFd, status)
                           : fs::status(filename, status);
  };
  fs::file_status input, output;
  return !getStatus(inputFilename, fileno(stdin), input) &&
         fs::is_regular_file(input) &&
         !getStatus(outputFilename, fileno(stdout), output) &&
         fs::equivalent(input, output);
}

/// What the driver does around MlirOptMain, decided once per run:
///
///   input      measured                         refused
///   text       each `-split-input-file` chunk   deeper than kMaxNestingDepth,
///              scanned before MLIR parses it    or a chunk ends in a string
///   bytecode   read into a scratch context,     deeper than kMaxNestingDepth,
///              unverified, on a stack sized     or unreadable
///              to the input
///   either     -                                an output is the input
///   bytecode   the structure of its sections,   a count larger than the
///              before MLIR reads them           bytes left, or an attribute
///                                               or type that holds itself
///
/// Input from kQuietDiagnosticDepth levels deep is reported without the
/// operation, unless `--mlir-print-op-on-diagnostic` is given. Everything
/// else, every mode included, is MlirOptMain's own.
static LogicalResult planRun(const MlirOptMainConfig &config,
                             llvm::MemoryBufferRef input,
                             StringRef inputFilename, StringRef outputFilename,
                             DialectRegistry &registry) {
  for (const OutputFile &output : getOutputFiles(config, outputFilename)) {
    if (output.filename.empty() || !isSameFile(inputFilename, output.filename))
      continue;
    llvm::errs() << (output.filename == "-" ? "<stdout>" : output.filename)
                 << ": the output file";
    if (!output.option.empty())
      llvm::errs() << " of " << output.option;
    llvm::errs() << " is the input file, which writing the output would "
                    "destroy\n";
    return failure();
  }
  // MLIR's split loops forever on a marker of two characters or fewer.
  StringRef splitMarker = config.inputSplitMarker();
  if (!splitMarker.empty() && splitMarker.size() <= 2) {
    llvm::errs() << "split marker '" << splitMarker
                 << "' is shorter than three characters\n";
    return failure();
  }
  StringRef inputName = input.getBufferIdentifier();
  FailureOr<size_t> depth;
  if (isBytecode(input)) {
    ArrayRef<uint8_t> bytes(
        reinterpret_cast<const uint8_t *>(input.getBufferStart()),
        input.getBufferSize());
    if (std::optional<std::string> hazard =
            nexil_opt::findReaderHazard(bytes)) {
      llvm::errs() << inputName << ": " << *hazard << "\n";
      return failure();
    }
    // Text that MLIR's reader parses is measured before it does.
    size_t textDepth = getBytecodeTextNestingDepth(bytes);
    depth = textDepth;
    if (textDepth <= kMaxNestingDepth &&
        !nexil_opt::runOnGuardedThread(
            size_t(stackMiB) << 20, nexil_opt::ThreadKind::ScratchRead, [&] {
              depth = std::max(textDepth,
                               getBytecodeNestingDepth(
                                   input, registry,
                                   config.shouldAllowUnregisteredDialects()));
            })) {
      llvm::errs() << "cannot start the scratch reading of bytecode with "
                   << stackMiB << " MiB of stack\n";
      return failure();
    }
  } else {
    depth = getTextNestingDepth(input.getBuffer(), splitMarker, inputName);
  }
  if (failed(depth))
    return failure();
  if (*depth > kMaxNestingDepth) {
    llvm::errs() << inputName << ": input nests " << *depth
                 << " levels deep, deeper than the " << kMaxNestingDepth
                 << " levels this driver accepts\n";
    return failure();
  }
  if (*depth >= kQuietDiagnosticDepth &&
      !isOptionGiven("mlir-print-op-on-diagnostic"))
    setOption("mlir-print-op-on-diagnostic", "false");
  return success();
}

namespace {
/// Arms each thread that a pass pipeline starts on, before any pass or
/// instrumentation runs there: MLIR's workers, and the thread a crash
/// reproducer runs the pipeline on. Those run nothing of MLIR's else, as
/// MLIR parses and verifies the input on one thread.
struct ArmThreads : public PassInstrumentation {
  void runBeforePipeline(std::optional<OperationName>,
                         const PipelineParentInfo &) override {
    nexil_opt::armCurrentThread(nexil_opt::ThreadKind::Worker);
  }
  void runBeforePass(Pass *, Operation *) override {
    nexil_opt::armCurrentThread(nexil_opt::ThreadKind::Worker);
  }
};
} // namespace

/// Has the pass manager arm its threads. A crash reproducer's recovery
/// installs signal handlers of its own, which run on the faulting stack:
/// they are installed here, once, behind the overflow handler.
static void armPipelineThreads(MlirOptMainConfig &config) {
  config.setPassPipelineSetupFn([inner = config](PassManager &pm) {
    if (isOptionGiven("mlir-pass-pipeline-crash-reproducer")) {
      llvm::CrashRecoveryContext::Enable();
      nexil_opt::reinstallOverflowHandler();
    }
    pm.addInstrumentation(std::make_unique<ArmThreads>());
    return inner.setupPassPipeline(pm);
  });
}

/// MlirOptMain on the input file, once the plan admits it.
static LogicalResult runDriver(int argc, char **argv, StringRef inputFilename,
                               StringRef outputFilename,
                               DialectRegistry &registry) {
  MlirOptMainConfig config = MlirOptMainConfig::createFromCLOptions();
  armPipelineThreads(config);
#if !defined(__GLIBC__)
  // Worker threads would run on the default stack.
  if (!isOptionGiven("mlir-disable-threading"))
    setOption("mlir-disable-threading", "true");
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
  if (failed(planRun(config, *input, inputFilename, outputFilename, registry)))
    return failure();
  std::unique_ptr<llvm::ToolOutputFile> output =
      openOutputFile(outputFilename, &errorMessage);
  if (!output) {
    llvm::errs() << errorMessage << "\n";
    return failure();
  }
  if (failed(MlirOptMain(output->os(), std::move(input), registry, config)))
    return failure();
  output->keep();
  return success();
}

int main(int argc, char **argv) {
  llvm::InitLLVM init(argc, argv);
  llvm::cl::AddExtraVersionPrinter(printNexilVersion);
  mlir::registerTransformsPasses();

  mlir::DialectRegistry registry;
  registry.insert<orvex::nexil::NexilDialect, orvex::hw::HWDialect,
                  orvex::comb::CombDialect, orvex::fsm::FSMDialect,
                  mlir::func::FuncDialect>();
  auto [inputFilename, outputFilename] = registerAndParseCLIOptions(
      argc, argv, "nexil optimizer driver\n", registry);
  size_t stackSize = size_t(stackMiB) << 20;
  nexil_opt::installOverflowHandler(stackSize, stackSize / 2);
  nexil_opt::setOverflowInputName(inputFilename == "-" ? "<stdin>"
                                                       : inputFilename);
  LogicalResult result = failure();
  if (!nexil_opt::runOnGuardedThread(
          stackSize, nexil_opt::ThreadKind::Driver, [&] {
            result =
                runDriver(argc, argv, inputFilename, outputFilename, registry);
          })) {
    llvm::errs() << "cannot start the driver's thread with " << stackMiB
                 << " MiB of stack\n";
    return EXIT_FAILURE;
  }
  return mlir::asMainReturnCode(result);
}
