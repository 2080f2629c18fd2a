//===- Components.cpp - Component operations ------------------------------===//
//
// The builders, port queries, signature syntax and verifiers of
// "nexil.component" and "nexil.comb_component". Both operations share every
// helper here; they differ only in the flags and checks noted at each use.
//
//===----------------------------------------------------------------------===//

#include "../frame/Internal.h"
#include "BodyRegions.h"
#include "ConnectionChecks.h"
#include "ControlQueries.h"

#include "orvex/fsm/FSM.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/StringExtras.h"

using namespace mlir;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Port queries
//===----------------------------------------------------------------------===//

/// The function type held by `function_type`, or null when the property is
/// absent or holds another type.
template <typename ComponentT>
static FunctionType getPortFunctionType(ComponentT op) {
  TypeAttr type = op.getFunctionTypeAttr();
  return type ? dyn_cast<FunctionType>(type.getValue()) : FunctionType();
}

/// The number of ports that every port property describes. A verified
/// component describes each of its ports in every property; an unverified one
/// may not, and only the ports described everywhere are visible to the
/// queries.
template <typename ComponentT>
static size_t getNumDescribedPorts(ComponentT op) {
  FunctionType type = getPortFunctionType(op);
  ArrayAttr names = op.getPortNamesAttr();
  ArrayAttr attributes = op.getPortAttributesAttr();
  IntegerAttr directions = op.getPortDirectionsAttr();
  if (!type || !names || !attributes || !directions)
    return 0;
  return std::min({size_t(type.getNumInputs()), size_t(names.size()),
                   size_t(attributes.size()),
                   size_t(directions.getValue().getBitWidth())});
}

/// Record i is port i. Entries of the wrong kind, possible only before
/// verification, read as an empty name or an empty dictionary.
template <typename ComponentT>
static SmallVector<PortInfo> getComponentPortInfo(ComponentT op) {
  SmallVector<PortInfo> ports;
  size_t numPorts = getNumDescribedPorts(op);
  if (numPorts == 0)
    return ports;
  MLIRContext *context = op.getContext();
  ArrayRef<Type> types = getPortFunctionType(op).getInputs();
  ArrayAttr names = op.getPortNamesAttr();
  ArrayAttr attributes = op.getPortAttributesAttr();
  APInt directions = op.getPortDirectionsAttr().getValue();
  ports.reserve(numPorts);
  for (size_t i = 0; i < numPorts; ++i) {
    auto name = dyn_cast_or_null<StringAttr>(names[i]);
    auto dict = dyn_cast_or_null<DictionaryAttr>(attributes[i]);
    ports.push_back({name ? name : StringAttr::get(context, ""), types[i],
                     direction::get(directions[i]),
                     dict ? dict : DictionaryAttr::get(context)});
  }
  return ports;
}

/// The records of `ports` whose direction is `dir`, order kept.
static SmallVector<PortInfo> filterPorts(SmallVector<PortInfo> ports,
                                         Direction dir) {
  llvm::erase_if(ports,
                 [&](const PortInfo &port) { return port.direction != dir; });
  return ports;
}

template <typename ComponentT>
static StringRef getComponentName(ComponentT op) {
  StringAttr name = op.getNameAttr();
  return name ? name.getValue() : StringRef();
}

/// Region 0 of `op`; null where `op` (read before its own verification) has
/// none.
static Region *getBodyRegionOf(Operation *op) {
  return op->getNumRegions() == 0 ? nullptr : &op->getRegion(0);
}

/// The first operation of kind `OpT` in the body block.
template <typename OpT> static OpT getFirstBodyOp(Operation *component) {
  Block *body = design::getBodyBlock(component);
  if (!body)
    return {};
  auto ops = body->getOps<OpT>();
  return ops.empty() ? OpT() : *ops.begin();
}

/// The body argument of the first port named `name`.
static Value getBlockArgumentWithName(StringRef name, ComponentOp op) {
  Block *body = op.getBodyBlock();
  ArrayAttr names = op.getPortNamesAttr();
  if (!body || !names)
    return {};
  for (auto [arg, portName] : llvm::zip(body->getArguments(), names)) {
    auto text = dyn_cast_or_null<StringAttr>(portName);
    if (text && text.getValue() == name)
      return arg;
  }
  return {};
}

/// Names body argument i after entry i of `portNames`.
template <typename ComponentT>
static void getComponentAsmBlockArgumentNames(ComponentT op, Region &region,
                                              OpAsmSetValueNameFn setNameFn) {
  ArrayAttr names = op.getPortNamesAttr();
  if (region.empty() || !names)
    return;
  for (auto [arg, name] : llvm::zip(region.front().getArguments(), names))
    if (auto text = dyn_cast_or_null<StringAttr>(name))
      setNameFn(arg, text.getValue());
}

#define NEXIL_COMPONENT_QUERIES(OpClass)                                       \
  StringRef OpClass::getName() { return getComponentName(*this); }             \
  SmallVector<PortInfo> OpClass::getPortInfo() {                               \
    return getComponentPortInfo(*this);                                        \
  }                                                                            \
  SmallVector<PortInfo> OpClass::getInputPortInfo() {                          \
    return filterPorts(getPortInfo(), Input);                                  \
  }                                                                            \
  SmallVector<PortInfo> OpClass::getOutputPortInfo() {                         \
    return filterPorts(getPortInfo(), Output);                                 \
  }                                                                            \
  Region *OpClass::getRegion() { return getBodyRegionOf(*this); }              \
  Block *OpClass::getBodyBlock() { return design::getBodyBlock(*this); }       \
  Region *OpClass::getCallableRegion() { return getBodyRegionOf(*this); }      \
  ArrayRef<Type> OpClass::getArgumentTypes() {                                 \
    FunctionType type = getPortFunctionType(*this);                            \
    return type ? type.getInputs() : ArrayRef<Type>();                         \
  }                                                                            \
  ArrayRef<Type> OpClass::getResultTypes() {                                   \
    FunctionType type = getPortFunctionType(*this);                            \
    return type ? type.getResults() : ArrayRef<Type>();                        \
  }                                                                            \
  WiresOp OpClass::getWiresOp() { return getFirstBodyOp<WiresOp>(*this); }     \
  void OpClass::getAsmBlockArgumentNames(Region &region,                       \
                                         OpAsmSetValueNameFn setNameFn) {      \
    getComponentAsmBlockArgumentNames(*this, region, setNameFn);               \
  }

NEXIL_COMPONENT_QUERIES(ComponentOp)
NEXIL_COMPONENT_QUERIES(CombComponentOp)

#undef NEXIL_COMPONENT_QUERIES

bool ComponentOp::isComb() { return false; }
bool CombComponentOp::isComb() { return true; }

ControlOp ComponentOp::getControlOp() {
  return getFirstBodyOp<ControlOp>(*this);
}
Value ComponentOp::getGoPort() { return getBlockArgumentWithName("go", *this); }
Value ComponentOp::getDonePort() {
  return getBlockArgumentWithName("done", *this);
}
Value ComponentOp::getClkPort() {
  return getBlockArgumentWithName("clk", *this);
}
Value ComponentOp::getResetPort() {
  return getBlockArgumentWithName("reset", *this);
}

RegionKind ComponentOp::getRegionKind(unsigned) { return RegionKind::Graph; }

//===----------------------------------------------------------------------===//
// Builders
//===----------------------------------------------------------------------===//

/// Builds a complete component: inputs first, then outputs, each group in
/// the order given; a body block with one argument per port holding a
/// "nexil.wires" and, unless `combinational`, a "nexil.control".
template <typename ComponentT>
static void buildComponentLike(OpBuilder &builder, OperationState &state,
                               StringAttr name, ArrayRef<PortInfo> ports,
                               bool combinational) {
  MLIRContext *context = builder.getContext();
  state.addAttribute(SymbolTable::getSymbolAttrName(), name);

  SmallVector<Type> inTypes, outTypes;
  SmallVector<Attribute> inNames, outNames, inAttrs, outAttrs;
  for (const PortInfo &port : ports) {
    bool isInput = port.direction == Input;
    (isInput ? inTypes : outTypes).push_back(port.type);
    // A record without a name or dictionary stands for an empty one; arrays
    // never hold null entries.
    (isInput ? inNames : outNames)
        .push_back(port.name ? port.name : builder.getStringAttr(""));
    (isInput ? inAttrs : outAttrs)
        .push_back(port.attributes ? port.attributes
                                   : builder.getDictionaryAttr({}));
  }
  size_t numInputs = inTypes.size(), numOutputs = outTypes.size();
  SmallVector<Type> types(std::move(inTypes));
  llvm::append_range(types, outTypes);
  SmallVector<Attribute> names(std::move(inNames));
  llvm::append_range(names, outNames);
  SmallVector<Attribute> attrs(std::move(inAttrs));
  llvm::append_range(attrs, outAttrs);

  state.addAttribute(ComponentT::getFunctionTypeAttrName(state.name),
                     TypeAttr::get(builder.getFunctionType(types, {})));
  state.addAttribute(ComponentT::getPortNamesAttrName(state.name),
                     builder.getArrayAttr(names));
  state.addAttribute(ComponentT::getPortDirectionsAttrName(state.name),
                     direction::packAttribute(context, numInputs, numOutputs));
  state.addAttribute(ComponentT::getPortAttributesAttrName(state.name),
                     builder.getArrayAttr(attrs));

  Region *region = state.addRegion();
  auto *body = new Block();
  region->push_back(body);
  for (Type type : types)
    body->addArgument(type, builder.getUnknownLoc());

  OpBuilder::InsertionGuard guard(builder);
  builder.setInsertionPointToEnd(body);
  WiresOp::create(builder, state.location);
  if (!combinational)
    ControlOp::create(builder, state.location);
}

void ComponentOp::build(OpBuilder &builder, OperationState &state,
                        StringAttr name, ArrayRef<PortInfo> ports) {
  buildComponentLike<ComponentOp>(builder, state, name, ports,
                                  /*combinational=*/false);
}

void CombComponentOp::build(OpBuilder &builder, OperationState &state,
                            StringAttr name, ArrayRef<PortInfo> ports) {
  buildComponentLike<CombComponentOp>(builder, state, name, ports,
                                      /*combinational=*/true);
}

//===----------------------------------------------------------------------===//
// Signature syntax
//===----------------------------------------------------------------------===//

/// One parenthesised port list: `%name: type {attributes}` entries.
static ParseResult
parsePortDefList(OpAsmParser &parser, OperationState &state,
                 SmallVectorImpl<OpAsmParser::Argument> &ports,
                 SmallVectorImpl<Type> &portTypes,
                 SmallVectorImpl<NamedAttrList> &portAttrs) {
  return parser.parseCommaSeparatedList(
      OpAsmParser::Delimiter::Paren, [&]() -> ParseResult {
        OpAsmParser::Argument port;
        NamedAttrList attrs;
        if (parser.parseArgument(port, /*allowType=*/false,
                                 /*allowAttrs=*/false) ||
            parser.parseColonType(port.type) ||
            parser.parseOptionalAttrDict(attrs))
          return failure();
        ports.push_back(port);
        portTypes.push_back(port.type);
        portAttrs.push_back(std::move(attrs));
        return success();
      });
}

/// The input list, "->" and the output list. Adds `portNames`,
/// `portDirections` and `portAttributes` once the whole signature was read,
/// and hands back the ports and their types, inputs first.
template <typename ComponentT>
static ParseResult
parseComponentSignature(OpAsmParser &parser, OperationState &state,
                        SmallVectorImpl<OpAsmParser::Argument> &ports,
                        SmallVectorImpl<Type> &portTypes) {
  SmallVector<OpAsmParser::Argument> inPorts, outPorts;
  SmallVector<Type> inTypes, outTypes;
  SmallVector<NamedAttrList> inAttrs, outAttrs;
  if (parsePortDefList(parser, state, inPorts, inTypes, inAttrs) ||
      parser.parseArrow() ||
      parsePortDefList(parser, state, outPorts, outTypes, outAttrs))
    return failure();

  MLIRContext *context = parser.getContext();
  SmallVector<Attribute> names;
  for (const OpAsmParser::Argument &port : llvm::concat<OpAsmParser::Argument>(
           llvm::MutableArrayRef(inPorts), llvm::MutableArrayRef(outPorts)))
    names.push_back(StringAttr::get(context, port.ssaName.name.drop_front()));
  state.addAttribute(ComponentT::getPortNamesAttrName(state.name),
                     ArrayAttr::get(context, names));
  state.addAttribute(
      ComponentT::getPortDirectionsAttrName(state.name),
      direction::packAttribute(context, inPorts.size(), outPorts.size()));

  llvm::append_range(ports, inPorts);
  llvm::append_range(ports, outPorts);
  llvm::append_range(portTypes, inTypes);
  llvm::append_range(portTypes, outTypes);

  SmallVector<Attribute> attrs;
  for (NamedAttrList &list : llvm::concat<NamedAttrList>(
           llvm::MutableArrayRef(inAttrs), llvm::MutableArrayRef(outAttrs)))
    attrs.push_back(list.getDictionary(context));
  state.addAttribute(ComponentT::getPortAttributesAttrName(state.name),
                     ArrayAttr::get(context, attrs));
  return success();
}

template <typename ComponentT>
static ParseResult parseComponent(OpAsmParser &parser, OperationState &state) {
  StringAttr name;
  if (parser.parseSymbolName(name, SymbolTable::getSymbolAttrName(),
                             state.attributes))
    return failure();

  SmallVector<OpAsmParser::Argument> ports;
  SmallVector<Type> portTypes;
  if (parseComponentSignature<ComponentT>(parser, state, ports, portTypes))
    return failure();
  state.addAttribute(
      ComponentT::getFunctionTypeAttrName(state.name),
      TypeAttr::get(parser.getBuilder().getFunctionType(portTypes, {})));

  Region *body = state.addRegion();
  if (parser.parseRegion(*body, ports, /*enableNameShadowing=*/false))
    return failure();
  if (body->empty())
    body->push_back(new Block());

  // Entries of the trailing dictionary replace what the signature gave; the
  // printer writes `portNames` there for ports whose names are no SSA names.
  NamedAttrList trailing;
  if (parser.parseOptionalAttrDict(trailing))
    return failure();
  for (NamedAttribute attr : trailing)
    state.attributes.set(attr.getName(), attr.getValue());
  return success();
}

/// The name under which the printer shows port `index`: the body argument's
/// SSA name, or a placeholder when the body has no such argument.
static std::string getPrintedPortName(OpAsmPrinter &printer, Block *body,
                                      size_t index) {
  std::string text;
  llvm::raw_string_ostream os(text);
  if (body && index < body->getNumArguments())
    printer.printOperand(body->getArgument(index), os);
  else
    os << "%arg" << index;
  return text;
}

/// The input list, " -> " and the output list, each port as its printed SSA
/// name, its type and its dictionary when that is not empty.
static void printComponentSignature(OpAsmPrinter &printer,
                                    ArrayRef<PortInfo> ports,
                                    ArrayRef<std::string> printedNames) {
  auto printList = [&](Direction dir) {
    printer << '(';
    bool first = true;
    for (auto [port, printedName] : llvm::zip(ports, printedNames)) {
      if (port.direction != dir)
        continue;
      if (!first)
        printer << ", ";
      first = false;
      printer << printedName << ": ";
      printer.printType(port.type);
      printer.printOptionalAttrDict(port.attributes.getValue());
    }
    printer << ')';
  };
  printList(Input);
  printer << " -> ";
  printList(Output);
}

/// Prints the component through its ComponentInterface; `ComponentT` only
/// names the properties.
template <typename ComponentT>
static void printComponentInterface(OpAsmPrinter &printer, ComponentT op) {
  MLIRContext *context = op.getContext();
  auto component = cast<ComponentInterface>(op.getOperation());
  printer << ' ';
  printSymbolNameOrEmpty(printer, component.getName());

  SmallVector<PortInfo> ports = component.getPortInfo();
  Block *body = component.getBodyBlock();
  SmallVector<std::string> printedNames;
  printedNames.reserve(ports.size());
  for (size_t i = 0, e = ports.size(); i < e; ++i)
    printedNames.push_back(getPrintedPortName(printer, body, i));
  printComponentSignature(printer, ports, printedNames);

  printer << ' ';
  if (Region *region = component.getRegion())
    printer.printRegion(*region, /*printEntryBlockArgs=*/false,
                        /*printBlockTerminators=*/false,
                        /*printEmptyBlock=*/false);
  else
    printer << "{\n}";

  // The text lists inputs before outputs; whatever is indexed by port
  // follows that order.
  SmallVector<size_t> order;
  for (Direction dir : {Input, Output})
    for (auto [i, port] : llvm::enumerate(ports))
      if (port.direction == dir)
        order.push_back(i);

  // The dictionary holds the properties too; the signature shows all but
  // the argument and result attributes, which are kept here rather than
  // lost.
  NamedAttrList attrs(op->getAttrs());
  SmallVector<StringRef, 5> elided = {
      SymbolTable::getSymbolAttrName(), op.getFunctionTypeAttrName(),
      op.getPortDirectionsAttrName(), op.getPortAttributesAttrName()};
  // A port name that does not come back as written (no SSA name, or a
  // duplicate that the printer renamed) is kept in `portNames`.
  bool renamed = llvm::any_of(order, [&](size_t i) {
    return StringRef(printedNames[i]).drop_front() != ports[i].name.getValue();
  });
  if (renamed) {
    SmallVector<Attribute> names;
    for (size_t i : order)
      names.push_back(ports[i].name);
    attrs.set(op.getPortNamesAttrName(), ArrayAttr::get(context, names));
  } else {
    elided.push_back(op.getPortNamesAttrName());
  }
  ArrayAttr argAttrs = op.getArgAttrsAttr();
  if (argAttrs && argAttrs.size() == ports.size()) {
    SmallVector<Attribute> ordered;
    for (size_t i : order)
      ordered.push_back(argAttrs[i]);
    attrs.set(op.getArgAttrsAttrName(), ArrayAttr::get(context, ordered));
  }
  printer.printOptionalAttrDict(attrs.getAttrs(), elided);
}

ParseResult ComponentOp::parse(OpAsmParser &parser, OperationState &state) {
  return parseComponent<ComponentOp>(parser, state);
}
void ComponentOp::print(OpAsmPrinter &printer) {
  printComponentInterface(printer, *this);
}
ParseResult CombComponentOp::parse(OpAsmParser &parser, OperationState &state) {
  return parseComponent<CombComponentOp>(parser, state);
}
void CombComponentOp::print(OpAsmPrinter &printer) {
  printComponentInterface(printer, *this);
}

//===----------------------------------------------------------------------===//
// Verification
//===----------------------------------------------------------------------===//

LogicalResult orvex::nexil::verifyComponent(Operation *op) {
  Operation *parent = op->getParentOp();
  if (isa_and_nonnull<ModuleOp>(parent))
    return success();
  if (!parent)
    return op->emitOpError("has no parent, expected ModuleOp.");
  return op->emitOpError() << "has parent: " << *parent
                           << ", expected ModuleOp.";
}

/// The generated check of `function_type` runs first and rejects what this
/// would, so under verification it never fails; it answers a direct call on
/// an unverified component.
template <typename ComponentT>
static LogicalResult verifyComponentType(ComponentT op) {
  if (getPortFunctionType(op))
    return success();
  return op.emitOpError() << "requires '"
                          << op.getFunctionTypeAttrName().getValue()
                          << "' attribute of function type";
}

LogicalResult ComponentOp::verifyType() { return verifyComponentType(*this); }
LogicalResult CombComponentOp::verifyType() {
  return verifyComponentType(*this);
}

/// The port properties describe the same ports: one name, one dictionary and
/// one direction bit per input of the function type (whose inputs the body
/// arguments already match). Nothing reads the ports before this passes.
template <typename ComponentT>
static LogicalResult verifyPortProperties(ComponentT op) {
  FunctionType type = getPortFunctionType(op);
  if (type.getNumResults() != 0)
    return op.emitOpError() << "requires a function type without results, "
                               "but it has "
                            << type.getNumResults();
  size_t numPorts = type.getNumInputs();

  ArrayAttr names = op.getPortNamesAttr();
  if (names.size() != numPorts)
    return op.emitOpError() << "requires one entry of 'portNames' per port ("
                            << numPorts << "), but it has " << names.size();
  for (auto [i, name] : llvm::enumerate(names))
    if (!isa_and_nonnull<StringAttr>(name))
      return op.emitOpError() << "requires 'portNames' entry #" << i
                              << " to be a string attribute, but got " << name;

  ArrayAttr attrs = op.getPortAttributesAttr();
  if (attrs.size() != numPorts)
    return op.emitOpError()
           << "requires one entry of 'portAttributes' per port (" << numPorts
           << "), but it has " << attrs.size();
  for (auto [i, attr] : llvm::enumerate(attrs))
    if (!isa_and_nonnull<DictionaryAttr>(attr))
      return op.emitOpError()
             << "requires 'portAttributes' entry #" << i
             << " to be a dictionary attribute, but got " << attr;

  IntegerAttr directions = op.getPortDirectionsAttr();
  // Signless, as the signature syntax packs it: a signed or unsigned type
  // would not survive a custom print.
  if (!directions.getType().isSignlessInteger() ||
      directions.getValue().getBitWidth() != numPorts)
    return op.emitOpError()
           << "requires 'portDirections' to be a signless integer of one bit "
              "per port ("
           << numPorts << "), but it has type " << directions.getType();
  return success();
}

/// The text of a group's "sym_name", empty when it has none yet.
template <typename GroupT> static StringRef getGroupName(GroupT group) {
  StringAttr name = group.getSymNameAttr();
  return name ? name.getValue() : StringRef();
}

/// The first operation of kind `OpT` directly in the wires body.
template <typename OpT> static OpT getFirstWiresOp(WiresOp wires) {
  Block *body = design::getBodyBlock(wires);
  if (!body)
    return {};
  auto ops = body->getOps<OpT>();
  return ops.empty() ? OpT() : *ops.begin();
}

LogicalResult ComponentOp::verify() {
  if (failed(verifyPortProperties(*this)))
    return failure();

  Block *body = getBodyBlock();
  auto numWires = llvm::range_size(body->getOps<WiresOp>());
  auto numControls = llvm::range_size(body->getOps<ControlOp>());
  if (numWires != 1 || numControls != 1)
    return emitOpError() << "requires exactly one of each: '"
                         << WiresOp::getOperationName() << "', '"
                         << ControlOp::getOperationName() << "'.";

  // Only the marker keys count, on whichever ports they sit.
  static constexpr StringLiteral requiredMarkers[] = {"clk", "done", "go",
                                                      "reset"};
  bool found[std::size(requiredMarkers)] = {};
  for (const PortInfo &port : getPortInfo())
    for (StringRef identifier : port.getAllIdentifiers())
      for (auto [i, marker] : llvm::enumerate(requiredMarkers))
        if (identifier == marker)
          found[i] = true;
  SmallVector<StringRef> missing;
  for (auto [i, marker] : llvm::enumerate(requiredMarkers))
    if (!found[i])
      missing.push_back(marker);
  if (!missing.empty())
    return emitOpError()
           << "is missing the following required port attribute identifiers: "
           << llvm::join(missing, ", ");

  if (design::doesSomething(*this))
    return success();
  return emitOpError()
         << "The component currently does nothing. It needs to either have "
            "continuous assignments in the Wires region or control "
            "constructs in the Control region. The Control region should "
            "contain at least one of '"
         << EnableOp::getOperationName() << "' , '"
         << InvokeOp::getOperationName() << "' or '"
         << orvex::fsm::MachineOp::getOperationName() << "'.";
}

LogicalResult CombComponentOp::verify() {
  if (failed(verifyPortProperties(*this)))
    return failure();

  Block *body = getBodyBlock();
  if (llvm::range_size(body->getOps<WiresOp>()) != 1)
    return emitOpError() << "requires exactly one "
                         << WiresOp::getOperationName() << " op.";
  if (!body->getOps<ControlOp>().empty())
    return emitOpError() << "must not have a `" << ControlOp::getOperationName()
                         << "` op.";

  WiresOp wires = getWiresOp();
  if (!design::hasContinuousAssignment(wires))
    return emitOpError() << "The component currently does nothing. It needs "
                            "to either have continuous assignments in the "
                            "Wires region.";

  for (auto cell : body->getOps<CellInterface>()) {
    // An instance of no component is not known to be sequential; its own
    // check reports the missing definition.
    if (auto instance = dyn_cast<InstanceOp>(cell.getOperation())) {
      ComponentInterface component = instance.getReferencedComponent();
      if (!component || isa<CombComponentOp>(component.getOperation()))
        continue;
    } else if (cell.isCombinational()) {
      continue;
    }
    return emitOpError() << "contains non-combinational cell "
                         << cell.instanceName();
  }

  if (auto group = getFirstWiresOp<GroupOp>(wires))
    return emitOpError() << "contains group " << getGroupName(group);
  if (auto group = getFirstWiresOp<CombGroupOp>(wires))
    return emitOpError() << "contains comb group " << getGroupName(group);
  return success();
}

//===----------------------------------------------------------------------===//
// Symbol uses
//===----------------------------------------------------------------------===//

/// The references of the component's instances and primitives, then what
/// needs their definitions: the assignments to and from their ports and the
/// invocations of them or with their ports. A faulty reference ends the
/// check before anything that would read the definition reports a fault of
/// its own.
/// The builtin module runs this for every component with one collection, so
/// its symbols are tabled once for the whole design.
static LogicalResult verifyReferenceCells(Operation *component,
                                          SymbolTableCollection &tables) {
  Block *body = design::getBodyBlock(component);
  if (!body)
    return success();
  for (Operation &op : *body) {
    if (auto instance = dyn_cast<InstanceOp>(op)) {
      if (failed(instance.verifySymbolUses(tables)))
        return failure();
    } else if (auto primitive = dyn_cast<PrimitiveOp>(op)) {
      if (failed(primitive.verifySymbolUses(tables)))
        return failure();
    }
  }
  for (auto wires : body->getOps<WiresOp>()) {
    WalkResult result = wires.walk([&](AssignOp assign) {
      if (design::touchesReferenceCell(assign) &&
          failed(design::verifyAssignment(assign, tables)))
        return WalkResult::interrupt();
      return WalkResult::advance();
    });
    if (result.wasInterrupted())
      return failure();
  }
  // Invocations in a nested symbol table are that table's to check.
  for (auto control : body->getOps<ControlOp>()) {
    WalkResult result = design::walkControlScope(control, [&](Operation *op) {
      auto invoke = dyn_cast<InvokeOp>(op);
      if (invoke && failed(design::verifyInvocation(invoke, tables)))
        return WalkResult::interrupt();
      return WalkResult::advance();
    });
    if (result.wasInterrupted())
      return failure();
  }
  return success();
}

/// The module's symbol-table check stops at the first component that fails.
/// So that every faulty component reports its first fault, a failing one
/// goes on with the components after it in the module, each checked once.
static LogicalResult verifyComponentSymbolUses(Operation *component,
                                               SymbolTableCollection &tables) {
  if (succeeded(verifyReferenceCells(component, tables)))
    return success();
  for (Operation *next = component->getNextNode(); next;
       next = next->getNextNode())
    if (isa<ComponentOp, CombComponentOp>(next))
      (void)verifyReferenceCells(next, tables);
  return failure();
}

LogicalResult ComponentOp::verifySymbolUses(SymbolTableCollection &tables) {
  return verifyComponentSymbolUses(*this, tables);
}

LogicalResult CombComponentOp::verifySymbolUses(SymbolTableCollection &tables) {
  return verifyComponentSymbolUses(*this, tables);
}
