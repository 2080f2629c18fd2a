//===- StackGuard.h - Report a thread's stack overflow in words ----------===//
//
// The backstop behind the driver's depth checks: every thread that runs
// MLIR code has a guard below its stack and an alternate signal stack, and
// a fault in a guard is reported as an error instead of a silent signal.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_TOOLS_NEXIL_OPT_STACKGUARD_H
#define NEXIL_TOOLS_NEXIL_OPT_STACKGUARD_H

#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/StringRef.h"

#include <cstddef>

namespace nexil_opt {

/// The threads the driver runs MLIR code on, as the overflow report names
/// them.
enum class ThreadKind { Driver, ScratchRead, Worker };

/// Installs the overflow handler for SIGSEGV and SIGBUS in front of the
/// handlers installed now, LLVM's crash report, to which it passes every
/// other fault. `stackSize` is the stack of the driver's thread, which the
/// report of a worker's overflow offers as the stack of a run on one
/// thread. Also has threads created with default attributes from now on,
/// MLIR's workers, get `workerStackSize` with a guard below.
void installOverflowHandler(size_t stackSize, size_t workerStackSize);

/// Puts the overflow handler back in front of one installed since then.
void reinstallOverflowHandler();

/// Names the input in overflow reports.
void setOverflowInputName(llvm::StringRef name);

/// Runs `fn` on a new thread of `kind` with `stackSize` of stack, a guard
/// and an alternate signal stack, and waits for it; false where no such
/// thread can be created.
bool runOnGuardedThread(size_t stackSize, ThreadKind kind,
                        llvm::function_ref<void()> fn);

/// Gives the calling thread, created with default attributes, an alternate
/// signal stack and has a fault in its guard reported as an overflow of a
/// thread of `kind`; once per thread.
void armCurrentThread(ThreadKind kind);

} // namespace nexil_opt

#endif // NEXIL_TOOLS_NEXIL_OPT_STACKGUARD_H
