//===- StackGuard.cpp - Report a thread's stack overflow in words --------===//
//
// Each guarded thread records where its guard lies in a fixed table that
// the signal handler reads without locks. A SIGSEGV or SIGBUS whose fault
// address lies in a recorded guard is the overflow of that thread's stack:
// the handler, on the thread's alternate stack, writes the report, removes
// the files LLVM would remove on a signal (the outputs being written) and
// ends the run with exit code 1. Any other fault goes to the handler that
// was installed before, LLVM's crash report.
//
//===----------------------------------------------------------------------===//

#include "StackGuard.h"

#include "llvm/Support/ProgramStack.h"
#include "llvm/Support/Signals.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

#if defined(__linux__) && defined(__GLIBC__)
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#define NEXIL_STACK_GUARD
#endif

namespace nexil_opt {

#ifdef NEXIL_STACK_GUARD
namespace {
/// Below each thread's stack: large enough that no frame of MLIR's steps
/// over it.
constexpr size_t kGuardSize = 1u << 20;
/// The alternate signal stack, on which the handler and, for other faults,
/// LLVM's crash report run.
constexpr size_t kAltStackSize = 256u << 10;
constexpr size_t kMaxThreads = 1024;

/// A guarded thread, free while `high` is 0.
struct Slot {
  std::atomic<uintptr_t> low{0}, high{0};
  std::atomic<size_t> stackSize{0};
  std::atomic<ThreadKind> kind{ThreadKind::Driver};
};
Slot slots[kMaxThreads];
std::atomic<bool> installed{false};
struct sigaction previous[2];
const int signals[2] = {SIGSEGV, SIGBUS};
size_t driverStackSize = 0;
char inputName[1024] = "nexil-opt";

/// An async-signal-safe text buffer.
class Message {
public:
  Message &operator<<(const char *text) {
    while (*text && size < sizeof(buffer))
      buffer[size++] = *text++;
    return *this;
  }
  Message &operator<<(size_t value) {
    char digits[24];
    size_t count = 0;
    do
      digits[count++] = char('0' + value % 10);
    while (value /= 10);
    while (count && size < sizeof(buffer))
      buffer[size++] = digits[--count];
    return *this;
  }
  void write() const {
    for (size_t done = 0; done < size;) {
      ssize_t written = ::write(STDERR_FILENO, buffer + done, size - done);
      if (written <= 0)
        return;
      done += size_t(written);
    }
  }

private:
  char buffer[2048];
  size_t size = 0;
};

[[noreturn]] void reportOverflow(const Slot &slot) {
  size_t mib = slot.stackSize.load() >> 20;
  Message message;
  message << inputName << ": error: input nests too deeply for the stack of ";
  switch (slot.kind.load()) {
  case ThreadKind::Driver:
    message << "the driver's thread";
    break;
  case ThreadKind::ScratchRead:
    message << "the scratch reading of bytecode";
    break;
  case ThreadKind::Worker:
    message << "an MLIR worker thread";
    break;
  }
  message << ", " << mib << " MiB, which overflowed; ";
  size_t more = std::max<size_t>(2 * (driverStackSize >> 20), 1);
  if (slot.kind.load() == ThreadKind::Worker)
    message << "run on the driver's thread of " << (driverStackSize >> 20)
            << " MiB with --mlir-disable-threading, or give every thread "
               "more with --stack-mib="
            << more << "\n";
  else
    message << "give it more with --stack-mib=" << more << "\n";
  message.write();
  llvm::sys::RunInterruptHandlers();
  _exit(EXIT_FAILURE);
}

void handleFault(int signal, siginfo_t *info, void *context) {
  // A fault the kernel raised, not a signal sent.
  if (info && info->si_code > 0) {
    auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (const Slot &slot : slots) {
      uintptr_t high = slot.high.load(std::memory_order_acquire);
      if (high && slot.low.load() <= address && address < high)
        reportOverflow(slot);
    }
  }
  const struct sigaction &prior = previous[signal == SIGBUS];
  if (prior.sa_flags & SA_SIGINFO) {
    prior.sa_sigaction(signal, info, context);
    return;
  }
  if (prior.sa_handler != SIG_DFL && prior.sa_handler != SIG_IGN) {
    prior.sa_handler(signal);
    return;
  }
  // The fault recurs on return, with the default action.
  sigaction(signal, &prior, nullptr);
}

void install() {
  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  action.sa_sigaction = handleFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i)
    sigaction(signals[i], &action, &previous[i]);
}

/// The calling thread's alternate signal stack and guard record, undone as
/// the thread ends.
class Armed {
public:
  Armed(ThreadKind kind) {
    altStack = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (altStack == MAP_FAILED) {
      altStack = nullptr;
      return;
    }
    stack_t alt;
    alt.ss_sp = altStack;
    alt.ss_size = kAltStackSize;
    alt.ss_flags = 0;
    if (sigaltstack(&alt, nullptr) != 0)
      return;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
      return;
    void *stackLow = nullptr;
    size_t stackSize = 0, guardSize = 0;
    if (pthread_attr_getstack(&attr, &stackLow, &stackSize) == 0 &&
        pthread_attr_getguardsize(&attr, &guardSize) == 0 && guardSize) {
      // The C library reports the stack with or without its guard below:
      // either way the guard lies in this range, and nothing else mapped.
      auto low = reinterpret_cast<uintptr_t>(stackLow);
      for (Slot &candidate : slots) {
        uintptr_t free = 0;
        if (!candidate.high.compare_exchange_strong(free, 1))
          continue;
        candidate.low = low - std::min(low, uintptr_t(guardSize));
        candidate.stackSize = stackSize;
        candidate.kind = kind;
        candidate.high.store(low + guardSize, std::memory_order_release);
        slot = &candidate;
        break;
      }
    }
    pthread_attr_destroy(&attr);
  }
  ~Armed() {
    if (slot)
      slot->high.store(0, std::memory_order_release);
    if (!altStack)
      return;
    stack_t alt;
    std::memset(&alt, 0, sizeof(alt));
    alt.ss_flags = SS_DISABLE;
    sigaltstack(&alt, nullptr);
    munmap(altStack, kAltStackSize);
  }

private:
  void *altStack = nullptr;
  Slot *slot = nullptr;
};

struct ThreadStart {
  ThreadKind kind;
  llvm::function_ref<void()> fn;
};

void *runThread(void *arg) {
  auto *start = static_cast<ThreadStart *>(arg);
  armCurrentThread(start->kind);
  start->fn();
  return nullptr;
}
} // namespace

void installOverflowHandler(size_t stackSize, size_t workerStackSize) {
  driverStackSize = stackSize;
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) == 0) {
    if (pthread_attr_setstacksize(&attr, workerStackSize) == 0 &&
        pthread_attr_setguardsize(&attr, kGuardSize) == 0)
      pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
  }
  install();
  installed = true;
}

void reinstallOverflowHandler() {
  struct sigaction current;
  if (!installed || sigaction(SIGSEGV, nullptr, &current) != 0 ||
      ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == handleFault))
    return;
  install();
}

void setOverflowInputName(llvm::StringRef name) {
  size_t size = std::min(name.size(), sizeof(inputName) - 1);
  std::memcpy(inputName, name.data(), size);
  inputName[size] = '\0';
}

bool runOnGuardedThread(size_t stackSize, ThreadKind kind,
                        llvm::function_ref<void()> fn) {
  ThreadStart start{kind, fn};
  pthread_attr_t attr;
  pthread_t thread;
  bool created = pthread_attr_init(&attr) == 0 &&
                 pthread_attr_setstacksize(&attr, stackSize) == 0 &&
                 pthread_attr_setguardsize(&attr, kGuardSize) == 0 &&
                 pthread_create(&thread, &attr, runThread, &start) == 0;
  pthread_attr_destroy(&attr);
  if (created)
    pthread_join(thread, nullptr);
  return created;
}

void armCurrentThread(ThreadKind kind) {
  if (installed) {
    static thread_local Armed armed(kind);
  }
}
#else
void installOverflowHandler(size_t, size_t) {}
void reinstallOverflowHandler() {}
void setOverflowInputName(llvm::StringRef) {}
bool runOnGuardedThread(size_t stackSize, ThreadKind,
                        llvm::function_ref<void()> fn) {
  llvm::runOnNewStack(unsigned(std::min<size_t>(stackSize, UINT_MAX)), fn);
  return true;
}
void armCurrentThread(ThreadKind) {}
#endif

} // namespace nexil_opt
