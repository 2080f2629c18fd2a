//===- PortModel.cpp - Ports of components and cells ----------------------===//

#include "nexil/PortModel.h"

#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/MLIRContext.h"
#include "llvm/ADT/APInt.h"

using namespace mlir;
using namespace orvex::nexil;

// Tests presence by name alone: an attribute stored with the value false still counts. A null
// dictionary has no attributes.
bool PortInfo::hasAttribute(StringRef identifier) const {
  if (!attributes)
    return false;
  for (NamedAttribute entry : attributes)
    if (entry.getName().getValue() == identifier)
      return true;
  return false;
}

SmallVector<StringRef> PortInfo::getAllIdentifiers() const {
  SmallVector<StringRef> identifiers;
  if (!attributes)
    return identifiers;
  for (NamedAttribute entry : attributes)
    identifiers.push_back(entry.getName().getValue());
  return identifiers;
}

Direction orvex::nexil::direction::get(bool isOutput) {
  return isOutput ? Output : Input;
}

// Packs one bit per port, inputs first from bit 0, with a set bit for an output. Two inputs and
// three outputs give a width of 5 with bits 2 to 4 set, 0b11100 or 28. The integer type takes the
// same width because IntegerAttr requires the two to match.
IntegerAttr orvex::nexil::direction::packAttribute(MLIRContext *context,
                                                   unsigned long numInputs,
                                                   unsigned long numOutputs) {
  auto width = static_cast<unsigned>(numInputs + numOutputs);
  llvm::APInt bits = llvm::APInt::getZero(width);
  bits.setBits(static_cast<unsigned>(numInputs), width);
  return IntegerAttr::get(IntegerType::get(context, width), bits);
}
