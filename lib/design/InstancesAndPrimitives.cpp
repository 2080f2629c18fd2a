//===- InstancesAndPrimitives.cpp - Instances and primitives --------------===//
//
// The cells that place a definition found elsewhere in the builtin module:
// "nexil.instance" of a component and "nexil.primitive" of an `hw` external
// module. Their port queries read the definition, and their references are
// checked when the enclosing symbol table is verified. Both share every
// helper here.
//
//===----------------------------------------------------------------------===//

#include "../frame/Internal.h"
#include "CellSyntax.h"
#include "DesignLookups.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace orvex;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Shared helpers
//===----------------------------------------------------------------------===//

/// The nearest builtin module around `op`; null when there is none.
static ModuleOp getEnclosingModule(Operation *op) {
  return op->getParentOfType<ModuleOp>();
}

/// The symbol named `name` directly in the nearest builtin module around
/// `cell`; null when there is no module or no such symbol.
static Operation *lookupModuleSymbol(Operation *cell, StringAttr name) {
  ModuleOp module = getEnclosingModule(cell);
  if (!module || !name)
    return nullptr;
  return design::lookupModuleSymbol(module, name);
}

/// The root of a flat symbol reference; null for a missing reference.
static StringAttr getRootOf(FlatSymbolRefAttr ref) {
  return ref ? ref.getAttr() : StringAttr();
}

/// The module's "nexil.entrypoint" when it is a string; null when the module
/// names no entry point.
static StringAttr getEntryPoint(ModuleOp module) {
  return module
             ? dyn_cast_or_null<StringAttr>(module->getAttr("nexil.entrypoint"))
             : StringAttr();
}

/// The checks an instance and a primitive share, in their order: the
/// definition exists, the cell's name is no symbol of the module, the cell
/// does not stand in the definition, and the definition is not the entry
/// point. `kind` ("component" or "primitive") words the messages; a
/// recursive use is the nearest `ParentT` around the cell.
template <typename ParentT>
static LogicalResult verifyReference(Operation *cell, StringAttr symName,
                                     StringAttr refName, StringRef kind,
                                     SymbolTableCollection &tables,
                                     Operation *&definition) {
  ModuleOp module = getEnclosingModule(cell);
  definition = module ? tables.lookupSymbolIn(module, refName) : nullptr;
  if (!definition)
    return cell->emitError()
           << "referencing " << kind << ": '" << refName.getValue()
           << "', which does not exist.";
  if (tables.lookupSymbolIn(module, symName))
    return cell->emitError()
           << "instance symbol: '" << symName.getValue()
           << "' is already a symbol for another " << kind << ".";
  auto parent = cell->getParentOfType<ParentT>();
  if (parent && parent.getOperation() == definition)
    return cell->emitError() << "recursive instantiation of its parent " << kind
                             << ": '" << refName.getValue() << "'";
  StringAttr entryPoint = getEntryPoint(module);
  if (entryPoint && entryPoint.getValue() == refName.getValue())
    return cell->emitOpError()
           << "cannot reference the entry-point component: '"
           << entryPoint.getValue() << "'.";
  return success();
}

/// The result count matches the definition's port count.
static LogicalResult verifyResultCount(Operation *cell, size_t numPorts) {
  if (numPorts == cell->getNumResults())
    return success();
  return cell->emitOpError()
         << "has a wrong number of results; expected: " << numPorts
         << " but got " << cell->getNumResults();
}

/// Reports that result `result` does not have the type `declared` of port
/// `name`.
static LogicalResult emitResultTypeError(Operation *cell, StringAttr name,
                                         Type declared, OpResult result) {
  return cell->emitOpError() << "result type for " << name << " must be "
                             << declared << ", but got " << result.getType();
}

//===----------------------------------------------------------------------===//
// Instances
//===----------------------------------------------------------------------===//

ComponentInterface InstanceOp::getReferencedComponent() {
  return dyn_cast_or_null<ComponentInterface>(
      lookupModuleSymbol(*this, getRootOf(getProperties().componentName)));
}

/// The port records of the referenced component; none when there is no
/// component, so that the queries of an unresolved instance stay short.
static SmallVector<PortInfo> getReferencedPorts(InstanceOp op) {
  ComponentInterface component = op.getReferencedComponent();
  return component ? component.getPortInfo() : SmallVector<PortInfo>();
}

SmallVector<StringRef> InstanceOp::portNames() {
  SmallVector<StringRef> names;
  for (const PortInfo &port : getReferencedPorts(*this))
    names.push_back(port.name ? port.name.getValue() : StringRef());
  return names;
}

SmallVector<Direction> InstanceOp::portDirections() {
  SmallVector<Direction> directions;
  for (const PortInfo &port : getReferencedPorts(*this))
    directions.push_back(port.direction);
  return directions;
}

SmallVector<DictionaryAttr> InstanceOp::portAttributes() {
  SmallVector<DictionaryAttr> attributes;
  for (const PortInfo &port : getReferencedPorts(*this))
    attributes.push_back(port.attributes);
  return attributes;
}

bool InstanceOp::isCombinational() {
  return isa_and_nonnull<CombComponentOp>(
      getReferencedComponent().getOperation());
}

void InstanceOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  getCellAsmResultNames(setNameFn, *this, portNames());
}

LogicalResult InstanceOp::verifySymbolUses(SymbolTableCollection &tables) {
  Operation *definition;
  if (failed(verifyReference<ComponentOp>(*this, getSymNameAttr(),
                                          getComponentNameAttr().getAttr(),
                                          "component", tables, definition)))
    return failure();

  auto component = dyn_cast<ComponentInterface>(definition);
  if (!component)
    return emitError() << "referencing component: '" << getComponentName()
                       << "', which is not a component.";
  SmallVector<PortInfo> ports = component.getPortInfo();
  if (failed(verifyResultCount(*this, ports.size())))
    return failure();
  for (auto [port, result] : llvm::zip(ports, getOperation()->getResults()))
    if (result.getType() != port.type)
      return emitResultTypeError(*this, port.name, port.type, result);
  return success();
}

//===----------------------------------------------------------------------===//
// Primitives
//===----------------------------------------------------------------------===//

Operation *design::lookupReferencedSymbol(Operation *cell,
                                          SymbolTableCollection &tables) {
  StringAttr name;
  if (auto instance = dyn_cast<InstanceOp>(cell))
    name = getRootOf(instance.getProperties().componentName);
  else if (auto primitive = dyn_cast<PrimitiveOp>(cell))
    name = getRootOf(primitive.getProperties().primitiveName);
  ModuleOp module = getEnclosingModule(cell);
  if (!module || !name)
    return nullptr;
  return tables.lookupSymbolIn(module, name);
}

std::optional<Direction>
design::getReferencedPortDirection(Operation *cell, unsigned index,
                                   Operation *definition) {
  // The packed directions answer without building the port records.
  if (isa<InstanceOp>(cell))
    return design::getPackedPortDirection(definition, index);
  auto module = dyn_cast_or_null<hw::HWModuleExternOp>(definition);
  if (!isa<PrimitiveOp>(cell) || !module)
    return std::nullopt;
  SmallVector<hw::PortInfo> ports = module.getPortList();
  if (index >= ports.size())
    return std::nullopt;
  return convertHWDirectionToNexil(ports[index].dir);
}

Direction convertHWDirectionToNexil(hw::ModulePort::Direction dir) {
  return direction::get(dir == hw::ModulePort::Output);
}

/// The entries of `dict` whose names carry this dialect's prefix, renamed
/// to the text after the first ".": "nexil.go" becomes "go". Null for a
/// null dictionary.
static DictionaryAttr cleanNexilPortAttrs(OpBuilder builder,
                                          DictionaryAttr dict) {
  if (!dict)
    return {};
  SmallVector<NamedAttribute> kept;
  for (NamedAttribute attr : dict) {
    if (!isa_and_nonnull<NexilDialect>(attr.getNameDialect()))
      continue;
    // An entry named by the prefix alone has no name left to keep.
    StringRef name = attr.getName().getValue().split('.').second;
    if (!name.empty())
      kept.push_back(builder.getNamedAttr(name, attr.getValue()));
  }
  return builder.getDictionaryAttr(kept);
}

hw::HWModuleExternOp PrimitiveOp::getReferencedPrimitive() {
  return dyn_cast_or_null<hw::HWModuleExternOp>(
      lookupModuleSymbol(*this, getRootOf(getProperties().primitiveName)));
}

/// The ports of the referenced module; none when there is no module.
static SmallVector<hw::PortInfo> getReferencedPorts(PrimitiveOp op) {
  hw::HWModuleExternOp module = op.getReferencedPrimitive();
  return module ? module.getPortList() : SmallVector<hw::PortInfo>();
}

SmallVector<StringRef> PrimitiveOp::portNames() {
  SmallVector<StringRef> names;
  for (const hw::PortInfo &port : getReferencedPorts(*this))
    names.push_back(port.getName());
  return names;
}

SmallVector<Direction> PrimitiveOp::portDirections() {
  SmallVector<Direction> directions;
  for (const hw::PortInfo &port : getReferencedPorts(*this))
    directions.push_back(convertHWDirectionToNexil(port.dir));
  return directions;
}

SmallVector<DictionaryAttr> PrimitiveOp::portAttributes() {
  SmallVector<DictionaryAttr> attributes;
  hw::HWModuleExternOp module = getReferencedPrimitive();
  if (!module)
    return attributes;
  SmallVector<DictionaryAttr> inputs = module.getAllInputAttrs();
  SmallVector<DictionaryAttr> outputs = module.getAllOutputAttrs();
  hw::ModuleType type = module.getHWModuleType();
  if ((inputs.empty() && outputs.empty()) || !type)
    return attributes;
  // The k-th input (output) dictionary belongs to the k-th input (output)
  // port, wherever that stands in the port list.
  size_t numPorts = type.getNumPorts();
  attributes.resize(numPorts);
  OpBuilder builder(getContext());
  for (auto [k, dict] : llvm::enumerate(inputs))
    if (size_t pos = type.getPortIdForInputId(k); pos < numPorts)
      attributes[pos] = cleanNexilPortAttrs(builder, dict);
  for (auto [k, dict] : llvm::enumerate(outputs))
    if (size_t pos = type.getPortIdForOutputId(k); pos < numPorts)
      attributes[pos] = cleanNexilPortAttrs(builder, dict);
  return attributes;
}

bool PrimitiveOp::isCombinational() { return false; }

void PrimitiveOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  getCellAsmResultNames(setNameFn, *this, portNames());
}

/// The cell's parameters match the module's declarations one by one: same
/// name, same type, and a value.
static LogicalResult verifyParameters(PrimitiveOp op, ArrayAttr declared,
                                      ArrayAttr given) {
  size_t numDeclared = declared ? declared.size() : 0;
  size_t numGiven = given ? given.size() : 0;
  if (numDeclared != numGiven)
    return op.emitOpError()
           << "has the wrong number of parameters; expected: " << numDeclared
           << " but got " << numGiven;
  for (size_t i = 0; i < numGiven; ++i) {
    auto module = dyn_cast_or_null<hw::ParamDeclAttr>(declared[i]);
    auto cell = dyn_cast_or_null<hw::ParamDeclAttr>(given[i]);
    if (!module || !cell)
      return op.emitOpError()
             << "parameter #" << i << " is not a parameter declaration";
    if (module.getName() != cell.getName())
      return op.emitOpError()
             << "parameter #" << i << " should have name " << module.getName()
             << " but has name " << cell.getName();
    if (module.getType() != cell.getType())
      return op.emitOpError()
             << "parameter " << cell.getName() << " should have type "
             << module.getType() << " but has type " << cell.getType();
    if (!cell.getValue())
      return op.emitOpError()
             << "parameter " << cell.getName() << " must have a value";
  }
  return success();
}

LogicalResult PrimitiveOp::verifySymbolUses(SymbolTableCollection &tables) {
  Operation *definition;
  if (failed(verifyReference<hw::HWModuleExternOp>(
          *this, getSymNameAttr(), getPrimitiveNameAttr().getAttr(),
          "primitive", tables, definition)))
    return failure();

  auto module = dyn_cast<hw::HWModuleExternOp>(definition);
  if (!module)
    return emitError() << "referencing primitive: '" << getPrimitiveName()
                       << "', which is not an external module.";
  SmallVector<hw::PortInfo> ports = module.getPortList();
  if (failed(verifyResultCount(*this, ports.size())))
    return failure();
  ArrayAttr parameters = getParametersAttr();
  if (failed(verifyParameters(*this, module.getParameters(), parameters)))
    return failure();
  for (auto [port, result] : llvm::zip(ports, getOperation()->getResults())) {
    FailureOr<Type> resolved = hw::evaluateParametricType(
        getLoc(), parameters, port.type, /*emitErrors=*/true);
    if (failed(resolved))
      return failure();
    if (*resolved != result.getType())
      return emitResultTypeError(*this, port.name, port.type, result);
  }
  return success();
}

//===----------------------------------------------------------------------===//
// Primitive parameter list
//===----------------------------------------------------------------------===//

/// `<name: type = value, ...>`, or nothing: an empty list. A name is a bare
/// keyword or a string; the value is read with the parameter's type.
static ParseResult parseParameterList(OpAsmParser &parser,
                                      ArrayAttr &parameters) {
  MLIRContext *context = parser.getContext();
  SmallVector<Attribute> decls;
  if (parser.parseCommaSeparatedList(
          OpAsmParser::Delimiter::OptionalLessGreater, [&]() -> ParseResult {
            SMLoc loc = parser.getCurrentLocation();
            std::string name;
            Type type;
            Attribute value;
            if (parser.parseKeywordOrString(&name) ||
                parser.parseColonType(type))
              return failure();
            if (succeeded(parser.parseOptionalEqual()) &&
                parser.parseAttribute(value, type))
              return failure();
            auto decl = hw::ParamDeclAttr::getChecked(
                [&]() { return parser.emitError(loc); }, context,
                StringAttr::get(context, name), type, value);
            if (!decl)
              return failure();
            decls.push_back(decl);
            return success();
          }))
    return failure();
  parameters = ArrayAttr::get(context, decls);
  return success();
}

/// Writes nothing for an empty list. Names that are no bare keyword are
/// quoted so that they read back.
static void printParameterList(OpAsmPrinter &printer, ArrayAttr parameters) {
  if (!parameters || parameters.empty())
    return;
  printer << '<';
  llvm::interleaveComma(parameters, printer, [&](Attribute attr) {
    auto decl = dyn_cast_or_null<hw::ParamDeclAttr>(attr);
    if (!decl) {
      printer.printAttribute(attr);
      return;
    }
    printer.printKeywordOrString(decl.getName().getValue());
    printer << ": ";
    printer.printType(decl.getType());
    if (Attribute value = decl.getValue()) {
      printer << " = ";
      printer.printAttributeWithoutType(value);
    }
  });
  printer << '>';
}

/// The reference is read as any attribute (with its type, if one is
/// written) and then rejected as "invalid kind of attribute specified" when
/// it is no flat symbol reference; `custom<FlatSymbolRef>` reads it with a
/// type of none and so reports other input differently.
ParseResult parsePrimitiveReference(OpAsmParser &parser,
                                    FlatSymbolRefAttr &module,
                                    ArrayAttr &parameters) {
  if (parser.parseAttribute(module))
    return failure();
  return parseParameterList(parser, parameters);
}

void printPrimitiveReference(OpAsmPrinter &printer, Operation *op,
                             FlatSymbolRefAttr module, ArrayAttr parameters) {
  printFlatSymbolRef(printer, op, module);
  printParameterList(printer, parameters);
}
