// RUN: nexil-opt %s -split-input-file -verify-diagnostics | FileCheck %s

// Operations without properties keep them empty.
// CHECK: nexil.seq
"nexil.seq"() ({ ^bb0: }) : () -> ()

// -----

// expected-error @below {{this operation does not support properties}}
"nexil.seq"() <{sym_name = 1}> ({ }) : () -> ()
