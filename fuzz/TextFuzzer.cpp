//===- TextFuzzer.cpp - libFuzzer target reading text ---------------------===//

#include "FuzzCommon.h"

#include "mlir/Parser/Parser.h"

using namespace mlir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::unique_ptr<MLIRContext> context = nexil_fuzz::makeContext();
  // The lexer reads up to a terminating NUL, which a std::string keeps.
  std::string text(reinterpret_cast<const char *>(data), size);
  // Bytecode has its own target.
  if (StringRef(text).starts_with("ML\xefR"))
    return 0;
  ParserConfig config(context.get(), /*verifyAfterParse=*/false);
  OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(text, config);
  if (module)
    nexil_fuzz::checkParsed(*context, *module);
  return 0;
}
