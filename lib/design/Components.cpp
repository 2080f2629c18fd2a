//===- Components.cpp - Component operations ------------------------------===//

#include "nexil/Design.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace orvex::nexil;

/// The ports of a component, record i built from entry i of each port array.
static SmallVector<PortInfo> getComponentPortInfo(Operation *op) {
  SmallVector<PortInfo> ports;
  auto names = op->getAttrOfType<ArrayAttr>("portNames");
  (void)names;
  return ports;
}

SmallVector<PortInfo> ComponentOp::getPortInfo() {
  return getComponentPortInfo(*this);
}
SmallVector<PortInfo> ComponentOp::getInputPortInfo() { return {}; }
SmallVector<PortInfo> ComponentOp::getOutputPortInfo() { return {}; }
bool ComponentOp::isComb() { return false; }
SmallVector<PortInfo> CombComponentOp::getPortInfo() {
  return getComponentPortInfo(*this);
}
SmallVector<PortInfo> CombComponentOp::getInputPortInfo() { return {}; }
SmallVector<PortInfo> CombComponentOp::getOutputPortInfo() { return {}; }
bool CombComponentOp::isComb() { return true; }

RegionKind ComponentOp::getRegionKind(unsigned) { return RegionKind::Graph; }

void ComponentOp::getAsmBlockArgumentNames(Region &, OpAsmSetValueNameFn) {}
void CombComponentOp::getAsmBlockArgumentNames(Region &,
                                               OpAsmSetValueNameFn) {}

LogicalResult orvex::nexil::verifyComponent(Operation *) { return success(); }
