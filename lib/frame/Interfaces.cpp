//===- Interfaces.cpp - Op interfaces, cell defaults and naming -----------===//
//
// The generated interface definitions, the defaults of CellInterface, the
// cell verifier, cell-result naming and the port lookup of component body
// arguments.
//
//===----------------------------------------------------------------------===//

#include "Internal.h"
#include "nexil/NexilInterfaces.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/Diagnostics.h"
#include "llvm/ADT/SmallString.h"

using namespace mlir;
using namespace orvex::nexil;

#include "nexil/defs/NexilInterfaces.cpp.inc"

StringRef orvex::nexil::detail::getCellInstanceName(Operation *op) {
  auto name = dyn_cast_or_null<StringAttr>(
      op->getAttr(SymbolTable::getSymbolAttrName()));
  return name ? name.getValue() : StringRef();
}

// Searches the results in order. A value that is not a result of `op` also gives 0, the same
// answer as the first result, so a caller must already know that `port` belongs to this cell.
unsigned orvex::nexil::detail::getCellPortIndex(Operation *op, Value port) {
  for (OpResult result : op->getResults())
    if (result == port)
      return result.getResultNumber();
  return 0;
}

// Builds one entry per result, in result order, however short the three lists are: a position past
// the end of a list gets an empty name, the direction Input or a null dictionary. With three
// results and two directions, the third result is reported as Input.
SmallVector<PortInfo>
orvex::nexil::detail::getCellPortInfo(Operation *op, ArrayRef<StringRef> names,
                                      ArrayRef<Direction> directions,
                                      ArrayRef<DictionaryAttr> attributes) {
  MLIRContext *context = op->getContext();
  SmallVector<PortInfo> ports;
  ports.reserve(op->getNumResults());
  for (OpResult result : op->getResults()) {
    unsigned i = result.getResultNumber();
    ports.push_back(
        {StringAttr::get(context, i < names.size() ? names[i] : StringRef()),
         result.getType(), i < directions.size() ? directions[i] : Input,
         i < attributes.size() ? attributes[i] : DictionaryAttr()});
  }
  return ports;
}

SmallVector<Value> orvex::nexil::detail::getCellPortsOfDirection(
    Operation *op, ArrayRef<Direction> directions, Direction dir) {
  SmallVector<Value> ports;
  // The zip ends with the shorter range, so results past the end of `directions` are left out
  // here, while getCellPortInfo reports them as Input.
  for (auto [result, direction] : llvm::zip(op->getResults(), directions))
    if (direction == dir)
      ports.push_back(result);
  return ports;
}

// Keeps the results whose port has direction `dir` and carries at least one of the four marker
// attributes. Ports are matched to results by position, so `ports` must be in result order.
SmallVector<Value> orvex::nexil::detail::filterCellInterfacePorts(
    Operation *op, ArrayRef<PortInfo> ports, Direction dir) {
  SmallVector<Value> filtered;
  for (auto [result, port] : llvm::zip(op->getResults(), ports)) {
    if (port.direction != dir)
      continue;
    if (port.hasAttribute("go") || port.hasAttribute("reset") ||
        port.hasAttribute("done") || port.hasAttribute("clk"))
      filtered.push_back(result);
  }
  return filtered;
}

// Looks at the direct parent only: a cell nested in another op inside a component is rejected.
LogicalResult orvex::nexil::verifyCell(Operation *op) {
  Operation *parent = op->getParentOp();
  if (!parent)
    return op->emitOpError("has no parent, expected ComponentInterface.");
  if (isa<ComponentInterface>(parent))
    return success();
  return op->emitOpError() << "has parent: " << *parent
                           << ", expected ComponentInterface.";
}

void getCellAsmResultNames(function_ref<void(Value, StringRef)> setNameFn,
                           Operation *cell, ArrayRef<StringRef> portNames) {
  SmallString<32> prefix(orvex::nexil::detail::getCellInstanceName(cell));
  prefix += '.';
  size_t prefixSize = prefix.size();
  for (auto [result, portName] : llvm::zip(cell->getResults(), portNames)) {
    // Cuts the shared buffer back to the instance name and its dot before each port name. For
    // instance "r" with ports "in" and "out" this gives "r.in" and "r.out"; without it the second
    // name would be "r.inout".
    prefix.resize(prefixSize);
    prefix += portName;
    setNameFn(result, prefix);
  }
}

void printSymbolNameOrEmpty(OpAsmPrinter &printer, StringRef name) {
  if (name.empty())
    printer << "@\"\"";
  else
    printer.printSymbolName(name);
}

ParseResult parseCellSymbolName(OpAsmParser &parser, StringAttr &name) {
  return parser.parseSymbolName(name);
}

void printCellSymbolName(OpAsmPrinter &printer, Operation *, StringAttr name) {
  printSymbolNameOrEmpty(printer, name ? name.getValue() : StringRef());
}

ParseResult parseFlatSymbolRef(OpAsmParser &parser, FlatSymbolRefAttr &ref) {
  // Passing a type tells the attribute parser that the type is already known, so it does not read
  // a trailing `: type` after the symbol.
  return parser.parseCustomAttributeWithFallback(
      ref, parser.getBuilder().getType<NoneType>());
}

void printFlatSymbolRef(OpAsmPrinter &printer, Operation *,
                        FlatSymbolRefAttr ref) {
  if (ref && ref.getValue().empty())
    printSymbolNameOrEmpty(printer, StringRef());
  else
    printer.printAttributeWithoutType(ref);
}

ParseResult parseAnyType(OpAsmParser &parser, Type &type) {
  return parser.parseType(type);
}

void printAnyType(OpAsmPrinter &printer, Operation *, Type type) {
  printer.printType(type);
}

// Finds the port by argument number in the list the enclosing component reports. A detached block,
// a parent that is not a component and a number past the end of the list all give a default
// PortInfo, so callers get no diagnostic.
PortInfo orvex::nexil::getPortInfo(BlockArgument arg) {
  Operation *parent = arg.getOwner()->getParentOp();
  auto component = dyn_cast_or_null<ComponentInterface>(parent);
  if (!component)
    return PortInfo{};
  SmallVector<PortInfo> ports = component.getPortInfo();
  if (arg.getArgNumber() >= ports.size())
    return PortInfo{};
  return ports[arg.getArgNumber()];
}

LogicalResult orvex::nexil::verifyIf(Operation *op) {
  auto ifOp = cast<IfInterface>(op);
  // The existence test must come first, since the else body is fetched only when there is one. A
  // missing else passes; one that is present but empty does not.
  if (ifOp.elseBodyExists() && ifOp.getElseBody()->empty())
    return op->emitOpError("empty 'else' region.");
  return success();
}
