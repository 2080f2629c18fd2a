//===- CombPorts.cpp - Port dictionaries of the combinational cells -------===//
//
// No combinational cell has an interface port: every port carries the empty
// dictionary.
//
//===----------------------------------------------------------------------===//

#include "nexil/CombinationalCells.h"

using namespace mlir;

SmallVector<DictionaryAttr>
orvex::nexil::getEmptyPortAttributes(MLIRContext *context, unsigned numPorts) {
  return SmallVector<DictionaryAttr>(numPorts, DictionaryAttr::get(context));
}
