//===- CellPorts.cpp - Fixed port tables of cells -------------------------===//
//
// Reads the three CellInterface port lists off a cell's port table.
//
//===----------------------------------------------------------------------===//

#include "CellPorts.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinTypes.h"

using namespace mlir;
using namespace orvex::nexil;

// Walks a cell's port table in order to fill parallel lists of names, directions and attribute
// dictionaries, so one index means the same port in all three. The append functions keep what the
// list already holds, so a caller can combine tables with other ports; the get functions run them
// on an empty list.
void appendTablePortNames(ArrayRef<CellPortSpec> ports,
                          SmallVectorImpl<StringRef> &names) {
  // The names are non-owning references, so the table's characters must outlive the list.
  for (const CellPortSpec &port : ports)
    names.push_back(port.name);
}

void appendTablePortDirections(ArrayRef<CellPortSpec> ports,
                               SmallVectorImpl<Direction> &directions) {
  for (const CellPortSpec &port : ports)
    directions.push_back(port.direction);
}

void appendTablePortAttributes(ArrayRef<CellPortSpec> ports, Type markerType,
                               SmallVectorImpl<DictionaryAttr> &attributes) {
  MLIRContext *context = markerType.getContext();
  auto empty = DictionaryAttr::get(context);
  for (const CellPortSpec &port : ports) {
    // An unmarked port still adds an entry; skipping it would shift later dictionaries onto the
    // wrong ports.
    if (port.marker.empty()) {
      attributes.push_back(empty);
      continue;
    }
    NamedAttribute marker(StringAttr::get(context, port.marker),
                          IntegerAttr::get(markerType, port.markerValue));
    attributes.push_back(DictionaryAttr::get(context, marker));
  }
}

SmallVector<StringRef> getTablePortNames(ArrayRef<CellPortSpec> ports) {
  SmallVector<StringRef> names;
  appendTablePortNames(ports, names);
  return names;
}

SmallVector<Direction> getTablePortDirections(ArrayRef<CellPortSpec> ports) {
  SmallVector<Direction> directions;
  appendTablePortDirections(ports, directions);
  return directions;
}

SmallVector<DictionaryAttr>
getTablePortAttributes(MLIRContext *context, ArrayRef<CellPortSpec> ports) {
  SmallVector<DictionaryAttr> attributes;
  // The one-bit type has room only for 0 or 1, so the default markerValue of 1 becomes true.
  appendTablePortAttributes(ports, IntegerType::get(context, 1), attributes);
  return attributes;
}
