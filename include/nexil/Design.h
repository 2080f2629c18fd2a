//===- Design.h ------------------------------------------------------*- C++ -*-===//

#ifndef NEXIL_DESIGN_H
#define NEXIL_DESIGN_H

#include "nexil/NexilOps.h"

#endif // NEXIL_DESIGN_H
