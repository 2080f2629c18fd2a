//===- Constants.cpp - Constants and undefined values ---------------------===//
//
// The constant cell: its port, width rule, fold and the result name
// taken from its value. The port table of the undefined cell. The undefined
// value is wholly declarative.
//
//===----------------------------------------------------------------------===//

#include "../frame/CellPorts.h"
#include "nexil/Design.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"
#include "llvm/ADT/SmallString.h"

using namespace mlir;
using namespace orvex::nexil;

/// The one port of both cells here.
static constexpr CellPortSpec outPort[] = {{"out", Output}};

//===----------------------------------------------------------------------===//
// Constant
//===----------------------------------------------------------------------===//

SmallVector<StringRef> ConstantOp::portNames() {
  return getTablePortNames(outPort);
}
SmallVector<Direction> ConstantOp::portDirections() {
  return getTablePortDirections(outPort);
}
SmallVector<DictionaryAttr> ConstantOp::portAttributes() {
  return getTablePortAttributes(getContext(), outPort);
}
bool ConstantOp::isCombinational() { return true; }

OpFoldResult ConstantOp::fold(FoldAdaptor) { return getProperties().value; }

void ConstantOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  // By position: an unverified constant may not have its declared type.
  Value result = getOperation()->getResult(0);
  Attribute value = getProperties().value;
  if (isa_and_nonnull<FloatAttr>(value)) {
    setNameFn(result, "cst");
    return;
  }
  // Only a verified constant is sure to hold an integer here.
  auto integer = dyn_cast_or_null<IntegerAttr>(value);
  if (!integer)
    return;
  const APInt &bits = integer.getValue();
  if (result.getType().isInteger(1) && (bits.isOne() || bits.isZero())) {
    setNameFn(result, bits.isOne() ? "true" : "false");
    return;
  }
  SmallString<32> name("c");
  bits.toString(name, /*Radix=*/10, /*Signed=*/true);
  name += '_';
  llvm::raw_svector_ostream os(name);
  os << result.getType();
  setNameFn(result, name);
}

LogicalResult ConstantOp::verify() {
  TypedAttr value = getValueAttr();
  Type valueType = value.getType();
  Type resultType = getOut().getType();
  // Only integer and float types have a bit width to compare; any other
  // value is reported by its kind.
  if (!valueType.isIntOrFloat()) {
    if (!isa<IntegerAttr, FloatAttr>(value))
      return emitOpError("value must be an integer or float attribute");
    return emitOpError() << "value type " << valueType << " has no bit width";
  }
  // A result without a width is not signless either, which is said next.
  if (resultType.isIntOrFloat()) {
    unsigned valueWidth = valueType.getIntOrFloatBitWidth();
    unsigned resultWidth = resultType.getIntOrFloatBitWidth();
    if (valueWidth != resultWidth)
      return emitOpError() << "value type bit width" << valueWidth
                           << " must match return type: " << resultWidth;
  }
  if (!resultType.isSignlessInteger())
    return emitOpError("integer return type must be signless");
  if (!isa<IntegerAttr, FloatAttr>(value))
    return emitOpError("value must be an integer or float attribute");
  return success();
}

//===----------------------------------------------------------------------===//
// Undefined cell
//===----------------------------------------------------------------------===//

NEXIL_DEFINE_TABLE_CELL(UndefLibOp, outPort, false)
