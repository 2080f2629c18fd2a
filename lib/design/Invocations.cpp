//===- Invocations.cpp - Invocations of cells -----------------------------===//
//
// "nexil.invoke": its syntax, the go and done ports of the invoked cell and
// the checks that tie an invocation to that cell.
//
//===----------------------------------------------------------------------===//

#include "../frame/Internal.h"
#include "CellSyntax.h"
#include "ConnectionChecks.h"
#include "DesignLookups.h"

#include "nexil/StatefulCells.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace orvex;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Syntax
//===----------------------------------------------------------------------===//

/// `@callee[refs](ports = inputs) attr-dict -> (types)`.
ParseResult InvokeOp::parse(OpAsmParser &parser, OperationState &state) {
  MLIRContext *context = parser.getContext();
  Properties &properties = state.getOrAddProperties<Properties>();
  StringAttr callee;
  if (parser.parseSymbolName(callee))
    return failure();
  SMLoc typesLoc = parser.getCurrentLocation();

  SmallVector<Attribute> refCells;
  if (succeeded(parser.parseOptionalLSquare())) {
    auto parseRefCell = [&]() -> ParseResult {
      std::string key, cell;
      if (parser.parseKeywordOrString(&key) || parser.parseEqual() ||
          parser.parseKeywordOrString(&cell))
        return failure();
      NamedAttribute entry(StringAttr::get(context, key),
                           FlatSymbolRefAttr::get(context, cell));
      refCells.push_back(DictionaryAttr::get(context, entry));
      return success();
    };
    if (parser.parseCommaSeparatedList(parseRefCell) || parser.parseRSquare())
      return failure();
  }
  properties.refCellsMap = ArrayAttr::get(context, refCells);
  properties.callee = FlatSymbolRefAttr::get(callee);

  SmallVector<OpAsmParser::UnresolvedOperand> ports, inputs;
  SmallVector<Attribute> portNames, inputNames;
  auto parsePair = [&]() -> ParseResult {
    OpAsmParser::UnresolvedOperand port, input;
    if (parser.parseOperand(port) || parser.parseEqual() ||
        parser.parseOperand(input))
      return failure();
    ports.push_back(port);
    portNames.push_back(StringAttr::get(context, port.name));
    inputs.push_back(input);
    inputNames.push_back(StringAttr::get(context, input.name));
    return success();
  };
  SmallVector<Type> types;
  if (parser.parseCommaSeparatedList(OpAsmParser::Delimiter::Paren,
                                     parsePair) ||
      design::parseCheckedAttrDict(parser, state) || parser.parseArrow() ||
      parser.parseCommaSeparatedList(OpAsmParser::Delimiter::Paren, [&]() {
        return parser.parseType(types.emplace_back());
      }))
    return failure();
  if (parser.resolveOperands(ports, types, typesLoc, state.operands) ||
      parser.resolveOperands(inputs, types, typesLoc, state.operands))
    return failure();
  properties.portNames = ArrayAttr::get(context, portNames);
  properties.inputNames = ArrayAttr::get(context, inputNames);
  return success();
}

void InvokeOp::print(OpAsmPrinter &printer) {
  // Names print quoted where a bare one would not read back.
  printer << ' ';
  printSymbolNameOrEmpty(printer, getCallee());
  ArrayAttr refCells = getRefCellsMap();
  if (refCells && !refCells.empty()) {
    printer << '[';
    bool first = true;
    for (Attribute element : refCells) {
      auto dict = dyn_cast<DictionaryAttr>(element);
      if (!dict)
        continue;
      for (NamedAttribute entry : dict) {
        if (!first)
          printer << ", ";
        first = false;
        printer.printKeywordOrString(entry.getName().getValue());
        printer << " = ";
        if (auto ref = dyn_cast<SymbolRefAttr>(entry.getValue()))
          printer.printKeywordOrString(ref.getRootReference().getValue());
        else
          printer << entry.getValue();
      }
    }
    printer << ']';
  }
  printer << '(';
  llvm::interleaveComma(
      llvm::zip(getPorts(), getInputs()), printer, [&](auto pair) {
        printer << std::get<0>(pair) << " = " << std::get<1>(pair);
      });
  printer << ')';
  printer.printOptionalAttrDict(
      (*this)->getDiscardableAttrDictionary().getValue());
  printer << " -> (";
  llvm::interleaveComma(getPorts().getTypes(), printer);
  printer << ')';
}

//===----------------------------------------------------------------------===//
// Go and done ports of the invoked cell
//===----------------------------------------------------------------------===//

/// The operation named `callee` directly in the nearest enclosing component
/// of `op`; null when there is none.
static Operation *lookupInvokedCell(InvokeOp op,
                                    SymbolTableCollection &tables) {
  ComponentOp component = design::getEnclosingComponent(op);
  FlatSymbolRefAttr callee = op.getCalleeAttr();
  if (!component || !callee || component->getRegion(0).empty())
    return nullptr;
  return tables.lookupSymbolIn(component, callee.getAttr());
}

/// Whether `cell` is invoked through fixed go and done ports: a register, a
/// "nexil.memory" or a pipelined cell.
static bool hasFixedGoDone(Operation *cell) {
  return isa<RegisterOp, MemoryOp, MultPipeLibOp, DivUPipeLibOp, DivSPipeLibOp,
             RemUPipeLibOp, RemSPipeLibOp>(cell);
}

/// The go (done) port of a cell with fixed ports; null for a cell of another
/// kind or one with too few results.
static Value getFixedGoDone(Operation *cell, bool go) {
  if (cell->getNumResults() == 0)
    return {};
  if (!go)
    return cell->getResults().back();
  if (auto memory = dyn_cast<MemoryOp>(cell))
    return memory.writeEn();
  // write_en of a register, go of a pipelined cell: by position, as the
  // accessors would cast to a declared type that an unverified cell may
  // not have.
  unsigned index = isa<RegisterOp>(cell) ? 1 : 2;
  return index < cell->getNumResults() ? cell->getResult(index) : Value();
}

/// Whether `dict` holds an entry named `marker`.
static bool hasMarker(DictionaryAttr dict, StringRef marker) {
  return dict && dict.contains(marker);
}

/// The marker of a component port and of an extern module port.
static StringRef getComponentMarker(bool go) { return go ? "go" : "done"; }
static StringRef getPrimitiveMarker(bool go) {
  return go ? "nexil.go" : "nexil.done";
}

/// The ports of `module` that carry the go (input) or done (output) marker,
/// as positions in its port list, in input (output) order.
static SmallVector<size_t> getMarkedPrimitivePorts(hw::HWModuleExternOp module,
                                                   bool go) {
  SmallVector<size_t> positions;
  hw::ModuleType type = module.getHWModuleType();
  SmallVector<DictionaryAttr> dicts =
      go ? module.getAllInputAttrs() : module.getAllOutputAttrs();
  for (auto [index, dict] : llvm::enumerate(dicts))
    if (type && hasMarker(dict, getPrimitiveMarker(go)))
      positions.push_back(go ? type.getPortIdForInputId(index)
                             : type.getPortIdForOutputId(index));
  return positions;
}

/// The go (done) port of an instance or primitive whose referenced symbol is
/// `definition`: the result for the last port of the definition that carries
/// the marker.
static Value getMarkedGoDone(Operation *cell, bool go, Operation *definition) {
  SmallVector<size_t> positions;
  if (isa<InstanceOp>(cell)) {
    auto component = dyn_cast_or_null<ComponentInterface>(definition);
    if (!component)
      return {};
    for (auto [index, port] : llvm::enumerate(component.getPortInfo()))
      if (port.hasAttribute(getComponentMarker(go)))
        positions.push_back(index);
  } else if (isa<PrimitiveOp>(cell)) {
    auto module = dyn_cast_or_null<hw::HWModuleExternOp>(definition);
    if (!module)
      return {};
    positions = getMarkedPrimitivePorts(module, go);
  }
  Value found;
  for (size_t position : positions)
    if (position < cell->getNumResults())
      found = cell->getResult(position);
  return found;
}

/// The go (done) port of `cell`; `definition` is the symbol it refers to
/// when it is an instance or a primitive.
static Value getGoDoneValue(Operation *cell, bool go, Operation *definition) {
  if (!cell)
    return {};
  if (hasFixedGoDone(cell))
    return getFixedGoDone(cell, go);
  return getMarkedGoDone(cell, go, definition);
}

/// The go (done) port of the cell that `op` invokes.
static Value getInvokedGoDone(InvokeOp op, bool go) {
  SymbolTableCollection tables;
  Operation *cell = lookupInvokedCell(op, tables);
  if (!cell)
    return {};
  return getGoDoneValue(cell, go, design::lookupReferencedSymbol(cell, tables));
}

Value InvokeOp::getInstGoValue() { return getInvokedGoDone(*this, true); }

Value InvokeOp::getInstDoneValue() { return getInvokedGoDone(*this, false); }

//===----------------------------------------------------------------------===//
// Verification
//===----------------------------------------------------------------------===//

/// The number of input ports of `module` marked "nexil.go" (with `go`), or
/// of output ports marked "nexil.done"; any entry of a port's dictionary
/// counts, as it does for the go and done values.
static int64_t getHwModuleExtGoOrDonePortNumber(hw::HWModuleExternOp &module,
                                                bool go) {
  SmallVector<DictionaryAttr> dicts =
      go ? module.getAllInputAttrs() : module.getAllOutputAttrs();
  return llvm::count_if(dicts, [&](DictionaryAttr dict) {
    return hasMarker(dict, getPrimitiveMarker(go));
  });
}

/// The number of ports of `cell` marked go and done, read from `definition`,
/// the symbol it refers to; a cell invocable through markers has exactly one
/// of each.
static std::pair<int64_t, int64_t> getGoDoneCounts(Operation *cell,
                                                   Operation *definition) {
  if (isa<InstanceOp>(cell)) {
    auto component = dyn_cast_or_null<ComponentInterface>(definition);
    if (!component)
      return {0, 0};
    SmallVector<PortInfo> ports = component.getPortInfo();
    auto count = [&](bool go) {
      return llvm::count_if(ports, [&](const PortInfo &port) {
        return port.hasAttribute(getComponentMarker(go));
      });
    };
    return {count(true), count(false)};
  }
  if (isa<PrimitiveOp>(cell)) {
    auto module = dyn_cast_or_null<hw::HWModuleExternOp>(definition);
    if (!module)
      return {0, 0};
    return {getHwModuleExtGoOrDonePortNumber(module, true),
            getHwModuleExtGoOrDonePortNumber(module, false)};
  }
  return {0, 0};
}

LogicalResult InvokeOp::verify() {
  // Every operand needs its pair, every pair its names, and both sides of a
  // connection one type, or the text printed would not read back.
  unsigned numOperands = getNumOperands();
  if (numOperands % 2 != 0)
    return emitOpError() << "has " << numOperands
                         << " operands; every connection needs a port and "
                            "an input";
  size_t numPairs = numOperands / 2;
  if (getPortNames().size() != numPairs || getInputNames().size() != numPairs)
    return emitOpError() << "has " << getPortNames().size()
                         << " port names and " << getInputNames().size()
                         << " input names for " << numPairs
                         << " connections; expected one of each per "
                            "connection";
  for (auto [index, element] : llvm::enumerate(getRefCellsMap())) {
    auto entry = dyn_cast<DictionaryAttr>(element);
    if (!entry || entry.size() != 1 ||
        !isa<FlatSymbolRefAttr>(entry.begin()->getValue()))
      return emitOpError() << "has reference cell entry " << index << " "
                           << element
                           << "; expected a dictionary of one name and one "
                              "flat symbol reference";
  }
  for (auto [index, port, input] : llvm::enumerate(getPorts(), getInputs())) {
    if (port.getType() != input.getType())
      return emitOpError() << "connects port " << getPortNames()[index]
                           << " of type " << port.getType() << " to input "
                           << getInputNames()[index] << " of type "
                           << input.getType()
                           << "; both sides of a connection need one type";
  }
  return success();
}

/// Whether `value` is a component port or a cell port, the values whose
/// direction `verifyPortDirection` checks.
static bool isPortValue(Value value) {
  if (isa<BlockArgument>(value))
    return true;
  return isa_and_nonnull<CellInterface>(value.getDefiningOp());
}

/// The text of entry `index` of a name array, empty when it is not a
/// string.
static StringRef getNameAt(ArrayAttr names, size_t index) {
  auto name = dyn_cast<StringAttr>(names[index]);
  return name ? name.getValue() : StringRef();
}

/// Whether the invocation of `cell` by `op` needs the definition of an
/// instance or a primitive: it invokes one, or connects one of its ports.
static bool needsDefinitions(InvokeOp op, Operation *cell) {
  auto isReferenceCell = [](Operation *other) {
    return isa_and_nonnull<InstanceOp, PrimitiveOp>(other);
  };
  return isReferenceCell(cell) ||
         llvm::any_of(op->getOperands(), [&](Value value) {
           return isReferenceCell(value.getDefiningOp());
         });
}

/// The checks of `op` past the callee's existence and the connection count,
/// in their order; the definitions of instances and primitives are found
/// through `tables`.
static LogicalResult verifyConnections(InvokeOp op, Operation *cell,
                                       SymbolTableCollection &tables) {
  StringRef callee = op.getCallee();
  Operation *definition = design::lookupReferencedSymbol(cell, tables);
  if (!hasFixedGoDone(cell)) {
    auto [goCount, doneCount] = getGoDoneCounts(cell, definition);
    if (goCount != 1 || doneCount != 1)
      return op.emitOpError() << "'@" << callee << "'"
                              << " is a combinational component and cannot "
                                 "be invoked, which must have single go port "
                                 "and single done port.";
  }
  Value go = getGoDoneValue(cell, true, definition);
  Value done = getGoDoneValue(cell, false, definition);

  ArrayAttr portNames = op.getPortNames(), inputNames = op.getInputNames();
  size_t numPairs = std::min({op.getPorts().size(), op.getInputs().size(),
                              portNames.size(), inputNames.size()});
  for (size_t i = 0; i < numPairs; ++i) {
    Value port = op.getPorts()[i], input = op.getInputs()[i];
    StringRef portName = getNameAt(portNames, i);
    StringRef inputName = getNameAt(inputNames, i);
    if (isPortValue(port) &&
        failed(design::verifyPortDirection(op, port, true, tables)))
      return op.emitOpError() << "'@" << callee << "' has input '" << portName
                              << "', which is a source port. The inputs are "
                                 "required to be destination ports.";
    if (go && port == go)
      return op.emitOpError() << "the go or write_en port of '@" << callee
                              << "' cannot appear here.";
    if (isPortValue(input) &&
        failed(design::verifyPortDirection(op, input, false, tables)))
      return op.emitOpError()
             << "'@" << callee << "' has output '" << inputName
             << "', which is a destination port. The inputs are required to "
                "be source ports.";
    if (design::isCombDialectOp(input.getDefiningOp()))
      return op.emitOpError() << "'@" << callee << "' has '" << inputName
                              << "', which is not a port or constant. "
                                 "Complex logic should be conducted in the "
                                 "guard.";
    if (done && input == done)
      return op.emitOpError()
             << "the done port of '@" << callee << "' cannot appear here.";
    if (port.getDefiningOp() != cell && input.getDefiningOp() != cell)
      return op.emitOpError()
             << "the connection " << portName << " = " << inputName
             << " is not defined as an input port of '@" << callee << "'.";
  }
  return success();
}

LogicalResult InvokeOp::verifySymbolUses(SymbolTableCollection &tables) {
  StringRef callee = getCallee();
  Operation *cell = lookupInvokedCell(*this, tables);
  if (!cell)
    return emitOpError() << "with instance '@" << callee
                         << "', which does not exist.";
  if (getNumOperands() < 2 && getRefCellsMap().empty())
    return emitOpError() << "'@" << callee
                         << "' has zero input and output port connections "
                            "and has no passing-by-reference cells; expected "
                            "at least one.";
  // `tables` serve this control section only: tabling the module's symbols
  // here would cost the whole module per component. The component finishes
  // such invocations with one table of the module; the others look nothing
  // up in the module.
  if (needsDefinitions(*this, cell))
    return success();
  return verifyConnections(*this, cell, tables);
}

LogicalResult design::verifyInvocation(InvokeOp invoke,
                                       SymbolTableCollection &tables) {
  Operation *cell = lookupInvokedCell(invoke, tables);
  if (!cell || !needsDefinitions(invoke, cell))
    return success();
  return verifyConnections(invoke, cell, tables);
}
