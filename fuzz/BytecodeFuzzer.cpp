//===- BytecodeFuzzer.cpp - libFuzzer target reading bytecode -------------===//

#include "FuzzCommon.h"

#include "mlir/Bytecode/BytecodeReader.h"
#include "mlir/Parser/Parser.h"
#include "llvm/Support/MemoryBuffer.h"

using namespace mlir;

// Reads one input as bytecode in a fresh context and passes a module that parses to checkParsed,
// which aborts on a broken invariant; other inputs return 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::unique_ptr<MLIRContext> context = nexil_fuzz::makeContext();
  llvm::MemoryBufferRef buffer(
      StringRef(reinterpret_cast<const char *>(data), size), "input");
  // parseSourceString also accepts text, so without this check such inputs would go to the text
  // parser.
  if (!isBytecode(buffer))
    return 0;
  // checkParsed runs the verifier itself and returns early when it fails.
  ParserConfig config(context.get(), /*verifyAfterParse=*/false);
  OwningOpRef<ModuleOp> module =
      parseSourceString<ModuleOp>(buffer.getBuffer(), config);
  if (module)
    nexil_fuzz::checkParsed(*context, *module);
  return 0;
}
