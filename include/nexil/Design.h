//===- Design.h - Components, groups and the control program ----*- C++ -*-===//
//
// The operations of the design level: components with their ports, the
// wires region with its groups and assignments, and the control program.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_DESIGN_H
#define NEXIL_DESIGN_H

#include "nexil/NexilOps.h"

#endif // NEXIL_DESIGN_H
