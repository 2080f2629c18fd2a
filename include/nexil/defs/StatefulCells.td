//===- StatefulCells.td - Stateful, pipelined, FP cells -----*- tablegen -*-===//

#ifndef NEXIL_STATEFUL_CELLS_TD
#define NEXIL_STATEFUL_CELLS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"

#endif // NEXIL_STATEFUL_CELLS_TD
