// Which fuzz failures count against this library: every failure of the text
// target; a failure of the bytecode target unless all its stacks lie in MLIR,
// LLVM, the runtimes or the fuzz entry point that calls the reader; and a
// stack without names to tell by stays unknown. Sanitizer reports and gdb
// backtraces read alike.

// RUN: split-file %s %t
// RUN: python3 %S/../../fuzz/triage.py bytecode < %t/reader-oom.txt | FileCheck %s --check-prefix=MLIR
// RUN: python3 %S/../../fuzz/triage.py text < %t/reader-oom.txt | FileCheck %s --check-prefix=LIBRARY
// RUN: python3 %S/../../fuzz/triage.py bytecode < %t/hook.txt | FileCheck %s --check-prefix=LIBRARY
// RUN: python3 %S/../../fuzz/triage.py bytecode < %t/entry.txt | FileCheck %s --check-prefix=LIBRARY
// RUN: python3 %S/../../fuzz/triage.py bytecode < %t/gdb-reader.txt | FileCheck %s --check-prefix=MLIR
// RUN: python3 %S/../../fuzz/triage.py bytecode < %t/gdb-hook.txt | FileCheck %s --check-prefix=LIBRARY
// RUN: python3 %S/../../fuzz/triage.py bytecode < %t/gdb-unnamed.txt | FileCheck %s --check-prefix=UNKNOWN
// RUN: python3 %S/../../fuzz/triage.py bytecode < %t/empty-stack.txt | FileCheck %s --check-prefix=UNKNOWN
// RUN: python3 %S/../../fuzz/triage.py bytecode < %t/passes.txt | FileCheck %s --check-prefix=NONE
// MLIR: mlir
// LIBRARY: library
// UNKNOWN: unknown
// NONE: none

//--- reader-oom.txt
==1== ERROR: libFuzzer: out-of-memory (malloc(5532353456))
    #0 0x5617f6bb0cb1 in __sanitizer_print_stack_trace (/b/nexil-fuzz-bytecode+0x2bbcb1) (BuildId: d0b0)
    #1 0x5617f6aff888 in fuzzer::PrintStackTrace() (/b/nexil-fuzz-bytecode+0x20a888) (BuildId: d0b0)
    #2 0x5617f6be872d in operator new(unsigned long) (/b/nexil-fuzz-bytecode+0x2f372d) (BuildId: d0b0)
    #3 0x7f7a55edf137 in std::vector<mlir::Value, std::allocator<mlir::Value>>::_M_default_append(unsigned long) (/usr/lib/llvm-22/lib/libMLIR.so.22.1+0x28df137) (BuildId: 940f)
    #4 0x7f7a55ed7e6c in mlir::BytecodeReader::Impl::parseRegion(mlir::BytecodeReader::Impl::RegionReadState&) (/usr/lib/llvm-22/lib/libMLIR.so.22.1+0x28d7e6c) (BuildId: 940f)
    #5 0x7f7a59787f80 in mlir::parseSourceString(llvm::StringRef, mlir::Block*, mlir::ParserConfig const&, llvm::StringRef, mlir::LocationAttr*) (/usr/lib/llvm-22/lib/libMLIR.so.22.1+0x6187f80) (BuildId: 940f)
    #6 0x5617f6bea05e in LLVMFuzzerTestOneInput (/b/nexil-fuzz-bytecode+0x2f505e) (BuildId: d0b0)
    #7 0x5617f6ae63a5 in fuzzer::Fuzzer::ExecuteCallback(unsigned char const*, unsigned long) (/b/nexil-fuzz-bytecode+0x1f13a5) (BuildId: d0b0)
    #8 0x5617f6b002a2 in main (/b/nexil-fuzz-bytecode+0x20b2a2) (BuildId: d0b0)

//--- hook.txt
==1==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000010
    #0 0x7f7a55ed7e6c in mlir::Operation::getAttrDictionary() (/usr/lib/llvm-22/lib/libMLIR.so.22.1+0x28d7e6c) (BuildId: 940f)
    #1 0x5617f6bea05e in orvex::nexil::ComponentOp::verify() /src/lib/design/Components.cpp:120:5
    #2 0x7f7a59787f80 in mlir::verify(mlir::Operation*, bool) (/usr/lib/llvm-22/lib/libMLIR.so.22.1+0x6187f80) (BuildId: 940f)
    #3 0x5617f6bea05e in LLVMFuzzerTestOneInput /src/fuzz/BytecodeFuzzer.cpp:12:3

//--- entry.txt
==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010
    #0 0x5617f6bb0cb1 in __asan_memcpy (/b/nexil-fuzz-bytecode+0x2bbcb1) (BuildId: d0b0)
    #1 0x5617f6bea05e in LLVMFuzzerTestOneInput /src/fuzz/BytecodeFuzzer.cpp:12:3
    #2 0x5617f6b002a2 in main (/b/nexil-fuzz-bytecode+0x20b2a2) (BuildId: d0b0)

//--- gdb-reader.txt
libFuzzer: timeout (stacks taken by gdb)
#0  0x000055bfb08914ef in __asan::Allocator::Allocate(unsigned long, unsigned long, __sanitizer::BufferedStackTrace*, __asan::AllocType, bool) ()
#1  0x000055bfb0933625 in __interceptor_malloc ()
#2  0x00007f7091e3bb4b in llvm::SmallVectorBase<unsigned int>::grow_pod(void*, unsigned long, unsigned long) () from /usr/lib/llvm-22/lib/libLLVM.so.22.1
#3  0x00007f709c0c807c in ?? () from /usr/lib/llvm-22/lib/libMLIR.so.22.1
#4  0x00007f70988d64ba in mlir::BytecodeReader::Impl::parseRegions(std::vector<mlir::BytecodeReader::Impl::RegionReadState, std::allocator<mlir::BytecodeReader::Impl::RegionReadState> >&, mlir::BytecodeReader::Impl::RegionReadState&) () from /usr/lib/llvm-22/lib/libMLIR.so.22.1
#5  0x000055bfb097805a in LLVMFuzzerTestOneInput ()
#6  0x000055bfb08743a6 in fuzzer::Fuzzer::ExecuteCallback(unsigned char const*, unsigned long) ()
#7  0x000055bfb088e2a3 in main ()

//--- gdb-hook.txt
libFuzzer: timeout (stacks taken by gdb)
#0  0x000055bfb08914ef in __asan::Allocator::Allocate(unsigned long, unsigned long, __sanitizer::BufferedStackTrace*, __asan::AllocType, bool) ()
#1  0x000055bfb097805a in orvex::nexil::ControlOp::verifyRegions() ()
#2  0x00007f709c0c807c in ?? () from /usr/lib/llvm-22/lib/libMLIR.so.22.1
#3  0x000055bfb097805a in LLVMFuzzerTestOneInput ()

//--- gdb-unnamed.txt
libFuzzer: timeout (stacks taken by gdb)
#0  0x000055bfb08914ef in __asan::Allocator::Allocate(unsigned long, unsigned long, __sanitizer::BufferedStackTrace*, __asan::AllocType, bool) ()
#1  0x000055bfb097805a in ?? ()
#2  0x00007f709c0c807c in ?? () from /usr/lib/llvm-22/lib/libMLIR.so.22.1

//--- empty-stack.txt
ALARM: working on the last Unit for 11 seconds
==10126== ERROR: libFuzzer: timeout after 11 seconds
    <empty stack>

//--- passes.txt
INFO: Running with entropic power schedule (0xFF, 100).
Executed /b/input in 3 ms
