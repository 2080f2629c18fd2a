//===- Design.h - Components, groups and the control program ----*- C++ -*-===//
//
// The operations of the design level: components with their ports, the
// wires region with its groups and assignments, and the control program.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_DESIGN_H
#define NEXIL_DESIGN_H

#include "nexil/NexilOps.h"

/// The direction of a port of an `hw` module as a port direction of this
/// dialect, number for number.
orvex::nexil::Direction
convertHWDirectionToNexil(orvex::hw::ModulePort::Direction dir);

#endif // NEXIL_DESIGN_H
