//===- CombinationalCells.td - Combinational library cells --*- tablegen -*-===//

#ifndef NEXIL_COMBINATIONAL_CELLS_TD
#define NEXIL_COMBINATIONAL_CELLS_TD

include "nexil/defs/NexilBase.td"
include "nexil/defs/NexilInterfaces.td"

#endif // NEXIL_COMBINATIONAL_CELLS_TD
