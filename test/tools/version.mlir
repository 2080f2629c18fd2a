// `--version` names this library's version after LLVM's.
// RUN: nexil-opt --version | FileCheck %s
// CHECK: LLVM version {{[0-9]+\.[0-9]+}}
// CHECK: nexil version {{[0-9]+\.[0-9]+\.[0-9]+$}}
