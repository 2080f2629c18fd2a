//===- FuzzCommon.h - Invariants the fuzz targets check ---------*- C++ -*-===//
//
// Both targets read one input into a fresh context with every dialect of
// nexil-opt loaded and, when it verifies, check that printing reads back to
// the same text and the same generic form and that canonicalization keeps
// it valid. A broken invariant aborts, which libFuzzer reports as a crash.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_FUZZ_FUZZCOMMON_H
#define NEXIL_FUZZ_FUZZCOMMON_H

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OwningOpRef.h"

#include <cstdint>
#include <string>

namespace nexil_fuzz {

/// A context with nexil, hw, comb, fsm, func and builtin loaded and
/// diagnostics swallowed.
std::unique_ptr<mlir::MLIRContext> makeContext();

/// Checks the invariants on a module that parsed: when it verifies, its
/// print reads back to itself and to its generic form, its generic form and
/// bytecode read back to the same print, its bytecode to the same generic
/// form, and canonicalization leaves it verifying.
void checkParsed(mlir::MLIRContext &context, mlir::ModuleOp module);

/// Aborts with `what` on stderr.
[[noreturn]] void fail(const char *what, const std::string &detail = {});

} // namespace nexil_fuzz

#endif // NEXIL_FUZZ_FUZZCOMMON_H
