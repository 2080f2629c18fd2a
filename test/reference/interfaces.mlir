// The reference documents the methods of every operation interface, each
// with a description beneath its signature.
// RUN: python3 %S/interfaces.py %nexil_obj_root/docs/NexilDialect.md \
// RUN:   | FileCheck %s --match-full-lines
// CHECK:      CellInterface: portNames portDirections portAttributes instanceName portIndex getPortInfo portInfo direction portName portDictionaryAttr getInputPorts getOutputPorts filterInterfacePorts isCombinational
// CHECK-NEXT: ComponentInterface: getPortNames getPortInfo getInputPortInfo getOutputPortInfo getName isComb getRegion getBodyBlock
// CHECK-NEXT: FloatingPointOpInterface: getFloatingPointStandard getNexilLibraryName
// CHECK-NEXT: GroupInterface: symName getBody drivesPort drivesAllPorts drivesAnyPort readsAnyPort
// CHECK-NEXT: IfInterface: thenBodyExists elseBodyExists getThenBody getElseBody
// CHECK-NOT: {{.}}
