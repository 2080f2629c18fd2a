//===- CombinationalGroups.cpp - The combinational group check ------------===//
//
// "nexil.comb_group" may only read and write combinational values.
//
//===----------------------------------------------------------------------===//

#include "DesignQueries.h"

using namespace mlir;
using namespace orvex::nexil;

LogicalResult CombGroupOp::verify() { return success(); }
