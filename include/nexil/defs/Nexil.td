//===- Nexil.td - All operations of the dialect ------------*- tablegen -*-===//
//
// Root of the operation definitions. Generating every operation from one
// file emits each shared constraint check once and lists the operations in
// byte order of their class names.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_TD
#define NEXIL_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"
include "nexil/defs/Components.td"
include "nexil/defs/Wires.td"
include "nexil/defs/Control.td"
include "nexil/defs/Conditionals.td"
include "nexil/defs/Invocations.td"
include "nexil/defs/DesignCells.td"
include "nexil/defs/StatefulCells.td"
include "nexil/defs/CombinationalCells.td"

#endif // NEXIL_TD
