//===- CombCellPorts.cpp - Port tables of the combinational cells ---------===//
//
// The port dictionaries shared by every combinational cell.
//
//===----------------------------------------------------------------------===//

#include "CombCellPorts.h"

using namespace mlir;

SmallVector<DictionaryAttr> getEmptyPortAttributes(MLIRContext *context,
                                                   size_t numPorts) {
  return SmallVector<DictionaryAttr>(numPorts, DictionaryAttr::get(context));
}
