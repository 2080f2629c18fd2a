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
#include "mlir/Support/FileUtilities.h"
#include "mlir/Tools/mlir-opt/MlirOptMain.h"
#include "mlir/Transforms/Passes.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Process.h"
#include "llvm/Support/ProgramStack.h"
#include "llvm/Support/SourceMgr.h"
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

/// The deepest nesting accepted, of brackets in text and of regions or of
/// attributes and types in bytecode. MLIR destroys nested regions in time
/// quadratic in their depth, each region dropping the references of
/// everything below it: about 2 s a copy of the IR at this depth, so that a
/// failed parse, a verifier error or a round-trip check, with its two copies
/// more, stays within seconds.
static constexpr size_t kMaxNestingDepth = 8192;

/// The stack of the driver's thread: twice the 32 MiB that input at the
/// deepest nesting accepted needs on the deepest path, a round-trip check,
/// which parses it again in generic form, with two brackets a region.
static constexpr unsigned kStackSize = 64u << 20;

/// The stack of MLIR's worker threads, which verify and run nested passes
/// but neither parse nor print: ten times the 768 KiB that a nested
/// pipeline needs at the deepest nesting accepted.
static constexpr size_t kWorkerStackSize = 8u << 20;

/// The stack of a scratch reading of bytecode, for each byte of it: MLIR's
/// reader walks what it read recursively, at about 96 bytes of stack a
/// level, and a level takes at least 7 bytes of bytecode.
static constexpr uint64_t kBytecodeStackPerByte = 16;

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
  llvm::DenseMap<const void *, size_t> depths;
};
} // namespace

/// Returns how deep `block` nests, in regions or in the attributes, types
/// and locations of an operation, and erases its operations, both without
/// recursion: innermost first, each once its regions are empty. The regions
/// of the top-level operation count no level, as the module around the
/// top-level operations of text is implicit.
static size_t measureAndErase(Block &block) {
  ElementDepth elements;
  size_t deepest = 0;
  std::vector<Operation *> order;
  std::vector<std::pair<Block *, size_t>> pending = {{&block, 0}};
  while (!pending.empty()) {
    auto [current, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth == 0 ? 0 : depth - 1);
    for (BlockArgument arg : current->getArguments())
      deepest = std::max({deepest, elements.get(arg.getType()),
                          elements.get(LocationAttr(arg.getLoc()))});
    for (Operation &op : *current) {
      order.push_back(&op);
      deepest = std::max({deepest, elements.get(op.getRawDictionaryAttrs()),
                          elements.get(op.getPropertiesAsAttribute()),
                          elements.get(LocationAttr(op.getLoc()))});
      for (Type type : op.getResultTypes())
        deepest = std::max(deepest, elements.get(type));
      for (Region &region : op.getRegions())
        for (Block &nested : region)
          pending.push_back({&nested, depth + 1});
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

/// How deep the bytecode `buffer` nests, read into a scratch context
/// without verification. Where MLIR's reader fails it destroys what it read
/// so far itself, recursively: the error is reported and the process ends
/// from the diagnostic handler instead.
static size_t getBytecodeNestingDepth(llvm::MemoryBufferRef buffer,
                                      DialectRegistry &registry) {
  MLIRContext context(registry, MLIRContext::Threading::DISABLED);
  context.allowUnregisteredDialects();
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

/// Whether `chunk` starts, past blanks and comments, with a module: MLIR
/// takes that as the top-level operation, whose regions count no level, as
/// it otherwise adds a module around what it parses.
static bool startsWithModule(StringRef chunk) {
  chunk = chunk.ltrim();
  while (chunk.consume_front("//"))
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
      size_t line = 1 + text.take_front(chunk.data() - text.data()).count('\n') +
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
  if (isBytecode(input)) {
    ArrayRef<uint8_t> bytes(
        reinterpret_cast<const uint8_t *>(input.getBufferStart()),
        input.getBufferSize());
    if (std::optional<std::string> hazard =
            nexil_opt::findReaderHazard(bytes)) {
      llvm::errs() << inputName << ": " << *hazard << "\n";
      return failure();
    }
  }
  FailureOr<size_t> depth;
  if (isBytecode(input)) {
    uint64_t stack = kStackSize + kBytecodeStackPerByte * input.getBufferSize();
    llvm::runOnNewStack(unsigned(std::min<uint64_t>(stack, UINT_MAX)), [&] {
      depth = getBytecodeNestingDepth(input, registry);
    });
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

/// MlirOptMain on the input file, once the plan admits it.
static LogicalResult runDriver(int argc, char **argv, llvm::StringRef toolName,
                               DialectRegistry &registry) {
  auto [inputFilename, outputFilename] =
      registerAndParseCLIOptions(argc, argv, toolName, registry);
  MlirOptMainConfig config = MlirOptMainConfig::createFromCLOptions();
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

/// Runs `fn` on a stack of kStackSize, and gives MLIR's worker threads,
/// created later with the default attributes, kWorkerStackSize where the C
/// library lets the default be set; elsewhere `runDriver` keeps MLIR on one
/// thread.
static int runOnLargeStack(llvm::function_ref<int()> fn) {
#if defined(__GLIBC__)
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) == 0) {
    if (pthread_attr_setstacksize(&attr, kWorkerStackSize) == 0)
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
