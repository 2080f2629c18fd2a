//===- HW.cpp - Stand-in `hw` dialect -------------------------------------===//
//
// Registration, the module type and its storage, parameter declarations and
// their evaluation, external modules and constants of the `hw` stand-in.
//
//===----------------------------------------------------------------------===//

#include "orvex/hw/HW.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace orvex::hw;

#include "orvex/hw/HWDialect.cpp.inc"

//===----------------------------------------------------------------------===//
// Module type storage
//===----------------------------------------------------------------------===//

namespace orvex {
namespace hw {
namespace detail {

/// The ports of a module type plus the position of every input and output
/// port, so that the port-id queries are constant time.
struct ModuleTypeStorage : public TypeStorage {
  using KeyTy = ArrayRef<ModulePort>;

  // Stores the array references as given, so they must already point into memory that lives as
  // long as the type; `construct` copies them there first.
  ModuleTypeStorage(ArrayRef<ModulePort> ports, ArrayRef<size_t> inputPorts,
                    ArrayRef<size_t> outputPorts)
      : ports(ports), inputPorts(inputPorts), outputPorts(outputPorts) {}

  // Comparing the ports is enough, since both position lists are derived from them. `hashKey` must
  // cover the same data, or equal module types would not be uniqued to one instance.
  bool operator==(const KeyTy &key) const { return key == ports; }

  static llvm::hash_code hashKey(const KeyTy &key) {
    return llvm::hash_combine_range(key.begin(), key.end());
  }

  // Called by the type uniquer when no equal type exists yet. It makes one pass over the ports and
  // sorts their positions by direction: for `in a, out b, in c` the inputs are [0, 2] and the
  // outputs [1].
  static ModuleTypeStorage *construct(TypeStorageAllocator &allocator,
                                      const KeyTy &key) {
    SmallVector<size_t> inputs, outputs;
    for (auto [index, port] : llvm::enumerate(key))
      (port.dir == ModulePort::Output ? outputs : inputs).push_back(index);
    // The key and the two local vectors do not outlive this call, so all three arrays are copied
    // into the context's allocator.
    return new (allocator.allocate<ModuleTypeStorage>()) ModuleTypeStorage(
        allocator.copyInto(key), allocator.copyInto(ArrayRef<size_t>(inputs)),
        allocator.copyInto(ArrayRef<size_t>(outputs)));
  }

  ArrayRef<ModulePort> ports;
  ArrayRef<size_t> inputPorts;
  ArrayRef<size_t> outputPorts;
};

} // namespace detail
} // namespace hw
} // namespace orvex

#define GET_TYPEDEF_CLASSES
#include "orvex/hw/HWTypes.cpp.inc"

#define GET_ATTRDEF_CLASSES
#include "orvex/hw/HWAttributes.cpp.inc"

// Types, attributes and operations must be registered before a context can create any of them. The
// lists are expanded from the generated files, so a new definition is picked up here without an
// edit.
void HWDialect::initialize() {
  addTypes<
#define GET_TYPEDEF_LIST
#include "orvex/hw/HWTypes.cpp.inc"
      >();
  addAttributes<
#define GET_ATTRDEF_LIST
#include "orvex/hw/HWAttributes.cpp.inc"
      >();
  addOperations<
#define GET_OP_LIST
#include "orvex/hw/HW.cpp.inc"
      >();
}

//===----------------------------------------------------------------------===//
// Shared syntax pieces
//===----------------------------------------------------------------------===//

/// Parses `in name : type` or `out name : type`.
static ParseResult parsePort(AsmParser &parser, ModulePort &port) {
  StringRef keyword;
  // Taken before the keyword is read, so that the error points at the offending token.
  SMLoc loc = parser.getCurrentLocation();
  if (parser.parseOptionalKeyword(&keyword, {"in", "out"}))
    return parser.emitError(loc, "expected 'in' or 'out'");
  std::string name;
  Type type;
  // The name may be a bare keyword or a quoted string, which lets it hold characters that a bare
  // identifier cannot. `port` is filled in only once both name and type have been read.
  if (parser.parseKeywordOrString(&name) || parser.parseColonType(type))
    return failure();
  port.name = StringAttr::get(parser.getContext(), name);
  port.type = type;
  // The keyword parser accepted only the two listed words, so anything but "out" is "in" here.
  port.dir = keyword == "out" ? ModulePort::Output : ModulePort::Input;
  return success();
}

// Writes the form that parsePort reads, quoting a name that is not a valid bare keyword. A null
// name prints as an empty string instead of being dereferenced.
static void printPort(AsmPrinter &printer, const ModulePort &port) {
  printer << (port.dir == ModulePort::Output ? "out " : "in ");
  printer.printKeywordOrString(port.name ? port.name.getValue() : "");
  printer << " : ";
  printer.printType(port.type);
}

/// Parses `name : type` with an optional `= value`, the value read with the
/// declared type as its expected type.
static ParseResult parseParamDecl(AsmParser &parser, ParamDeclAttr &decl) {
  SMLoc loc = parser.getCurrentLocation();
  std::string name;
  Type type;
  if (parser.parseKeywordOrString(&name) || parser.parseColonType(type))
    return failure();
  // Stays null when there is no `=`, which declares a parameter without a value.
  // evaluateParametricType later refuses to use such a parameter as a width.
  Attribute value;
  if (succeeded(parser.parseOptionalEqual()) &&
      parser.parseAttribute(value, type))
    return failure();
  // The checked getter runs ParamDeclAttr::verify, reports at the start of the declaration and
  // returns null on failure; the return below turns that null into a parse failure.
  decl = ParamDeclAttr::getChecked(
      [&]() { return parser.emitError(loc); }, parser.getContext(),
      StringAttr::get(parser.getContext(), name), type, value);
  return success(static_cast<bool>(decl));
}

// The inverse of parseParamDecl, used by both the attribute and the external module. The value is
// printed without its type because the parser takes that from the declaration: an i32 parameter W
// with value 8 prints as `W: i32 = 8`.
static void printParamDecl(AsmPrinter &printer, ParamDeclAttr decl) {
  printer.printKeywordOrString(decl.getName() ? decl.getName().getValue() : "");
  printer << ": ";
  printer.printType(decl.getType());
  if (Attribute value = decl.getValue()) {
    printer << " = ";
    printer.printAttributeWithoutType(value);
  }
}

//===----------------------------------------------------------------------===//
// ModuleType
//===----------------------------------------------------------------------===//

ArrayRef<ModulePort> ModuleType::getPorts() const { return getImpl()->ports; }

size_t ModuleType::getNumInputs() const { return getImpl()->inputPorts.size(); }

size_t ModuleType::getNumOutputs() const {
  return getImpl()->outputPorts.size();
}

// Maps a position among the inputs to a position among all ports. For `in a, out b, in c`, input 1
// is port 2. The range is checked by assertion only, so the caller must keep `inputId` below
// getNumInputs().
size_t ModuleType::getPortIdForInputId(size_t inputId) const {
  assert(inputId < getNumInputs() && "input id out of range");
  return getImpl()->inputPorts[inputId];
}

// The same mapping for outputs: in `in a, out b, in c`, output 0 is port 1.
size_t ModuleType::getPortIdForOutputId(size_t outputId) const {
  assert(outputId < getNumOutputs() && "output id out of range");
  return getImpl()->outputPorts[outputId];
}

LogicalResult
ModuleType::verify(llvm::function_ref<InFlightDiagnostic()> emitError,
                   ArrayRef<ModulePort> ports) {
  // Stops at the first bad port. Code that reads a port's name or type from a module type without
  // a null check relies on these tests.
  for (auto [index, port] : llvm::enumerate(ports)) {
    if (!port.name)
      return emitError() << "port #" << index << " has no name";
    if (!port.type)
      return emitError() << "port #" << index << " has no type";
    if (port.dir != ModulePort::Input && port.dir != ModulePort::Output)
      return emitError() << "port #" << index << " has an invalid direction";
  }
  return success();
}

Type ModuleType::parse(AsmParser &parser) {
  SMLoc loc = parser.getCurrentLocation();
  SmallVector<ModulePort> ports;
  // Each port gets a new element that parsePort fills in place; the reference is used only during
  // that one call, so growth of the vector does not matter. The angle brackets are required, but
  // the list may be empty.
  if (parser.parseCommaSeparatedList(AsmParser::Delimiter::LessGreater, [&] {
        return parsePort(parser, ports.emplace_back());
      }))
    return {};
  // Goes through `verify`, so a port list it rejects becomes a diagnostic at the start of the type
  // and a null result.
  return getChecked([&]() { return parser.emitError(loc); },
                    parser.getContext(), ports);
}

void ModuleType::print(AsmPrinter &printer) const {
  printer << '<';
  llvm::interleaveComma(getPorts(), printer, [&](const ModulePort &port) {
    printPort(printer, port);
  });
  printer << '>';
}

//===----------------------------------------------------------------------===//
// ParamDeclAttr
//===----------------------------------------------------------------------===//

LogicalResult
ParamDeclAttr::verify(llvm::function_ref<InFlightDiagnostic()> emitError,
                      StringAttr name, Type type, Attribute value) {
  // The name is tested first because the messages below print it.
  if (!name)
    return emitError() << "parameter declaration requires a name";
  if (!type)
    return emitError() << "parameter '" << name.getValue()
                       << "' requires a type";
  // A typed value is read back with the declared type, so the two must agree.
  if (auto typed = dyn_cast_or_null<TypedAttr>(value))
    if (typed.getType() != type)
      return emitError() << "parameter '" << name.getValue() << "' of type "
                         << type << " has a value of type " << typed.getType();
  return success();
}

// The brackets belong to the standalone attribute only; an external module's parameter list calls
// parseParamDecl directly, without a pair around each entry. A null result signals failure.
Attribute ParamDeclAttr::parse(AsmParser &parser, Type) {
  ParamDeclAttr decl;
  if (parser.parseLess() || parseParamDecl(parser, decl) ||
      parser.parseGreater())
    return {};
  return decl;
}

void ParamDeclAttr::print(AsmPrinter &printer) const {
  printer << '<';
  printParamDecl(printer, *this);
  printer << '>';
}

//===----------------------------------------------------------------------===//
// evaluateParametricType
//===----------------------------------------------------------------------===//

FailureOr<Type> orvex::hw::evaluateParametricType(Location loc,
                                                  ArrayAttr parameters,
                                                  Type type, bool emitErrors) {
  // Only a type that is itself an IntType is resolved. Any other type, null included, comes back
  // unchanged as a success, even if it contains an IntType further down. With W declared as 8, an
  // IntType whose width parameter is W becomes i8.
  auto intType = dyn_cast_or_null<IntType>(type);
  if (!intType)
    return type;

  StringAttr name = intType.getWidthParam();
  ParamDeclAttr decl;
  // Attributes are uniqued, so names compare by identity. Entries that are not declarations are
  // skipped and the first match wins; a null array is treated like an empty one.
  if (parameters)
    for (Attribute attr : parameters) {
      auto candidate = dyn_cast_or_null<ParamDeclAttr>(attr);
      if (candidate && candidate.getName() == name) {
        decl = candidate;
        break;
      }
    }
  // With `emitErrors` off, this and the later checks fail silently, which lets a caller probe
  // whether a type can be resolved.
  if (!decl) {
    if (emitErrors)
      emitError(loc) << "parameter '" << name.getValue() << "' used by type "
                     << type << " is not declared";
    return failure();
  }
  // Must precede the cast below, which does not accept a null attribute.
  if (!decl.getValue()) {
    if (emitErrors)
      emitError(loc) << "parameter '" << name.getValue() << "' used by type "
                     << type << " has no value";
    return failure();
  }
  auto value = dyn_cast<IntegerAttr>(decl.getValue());
  if (!value) {
    if (emitErrors)
      emitError(loc) << "parameter '" << name.getValue()
                     << "' used as a width must have an integer value, got "
                     << decl.getValue();
    return failure();
  }
  const APInt &width = value.getValue();
  // The bit count is tested first because getZExtValue asserts on values that need more than 64
  // bits. A value of 2^40 has 41 active bits and is refused by the first test; 2^31 has 32 and is
  // refused by the second. Zero passes and gives i0.
  if (width.getActiveBits() > 32 ||
      width.getZExtValue() > IntegerType::kMaxWidth) {
    if (emitErrors)
      emitError(loc) << "parameter '" << name.getValue() << "' has value "
                     << value << ", which is not a valid integer width";
    return failure();
  }
  return Type(IntegerType::get(type.getContext(),
                               static_cast<unsigned>(width.getZExtValue())));
}

//===----------------------------------------------------------------------===//
// HWModuleExternOp
//===----------------------------------------------------------------------===//

ModuleType HWModuleExternOp::getHWModuleType() {
  // Returns a null type when the attribute is missing or holds another kind of type. The three
  // port counts below then report 0, so they can be called on an op that has not been verified.
  TypeAttr attr = getModuleTypeAttr();
  return attr ? dyn_cast_or_null<ModuleType>(attr.getValue()) : ModuleType();
}

size_t HWModuleExternOp::getNumPorts() {
  ModuleType type = getHWModuleType();
  return type ? type.getNumPorts() : 0;
}

size_t HWModuleExternOp::getNumInputPorts() {
  ModuleType type = getHWModuleType();
  return type ? type.getNumInputs() : 0;
}

size_t HWModuleExternOp::getNumOutputPorts() {
  ModuleType type = getHWModuleType();
  return type ? type.getNumOutputs() : 0;
}

SmallVector<DictionaryAttr> HWModuleExternOp::getAllPortAttrs() {
  SmallVector<DictionaryAttr> result;
  ArrayAttr attrs = getPortAttrsAttr();
  // Without a stored array the result is empty, not a list of empty dictionaries, so callers must
  // test for that before indexing, as getPortList does.
  if (!attrs)
    return result;
  // One entry per port whatever the stored array holds, so that callers may
  // index by port position even before the verifier has run.
  size_t numPorts = getNumPorts();
  auto empty = DictionaryAttr::get(getContext());
  result.reserve(numPorts);
  for (size_t i = 0; i < numPorts; ++i) {
    // A missing, null or non-dictionary entry becomes an empty dictionary. With three ports and
    // one stored entry, the last two are filled in this way.
    auto dict = i < attrs.size() ? dyn_cast_or_null<DictionaryAttr>(attrs[i])
                                 : DictionaryAttr();
    result.push_back(dict ? dict : empty);
  }
  return result;
}

// Joins each port of the module type with its attribute dictionary by position. The order is that
// of the module type, inputs and outputs mixed as declared, and an op without a module type gives
// an empty list.
SmallVector<PortInfo> HWModuleExternOp::getPortList() {
  SmallVector<PortInfo> result;
  ModuleType type = getHWModuleType();
  if (!type)
    return result;
  SmallVector<DictionaryAttr> attrs = getAllPortAttrs();
  result.reserve(type.getNumPorts());
  for (auto [index, port] : llvm::enumerate(type.getPorts())) {
    PortInfo info;
    info.name = port.name;
    info.type = port.type;
    info.dir = port.dir;
    // A non-empty list has exactly one entry per port, so the index is in range. The null
    // dictionary marks a module that stores no port attributes at all.
    info.attrs = attrs.empty() ? DictionaryAttr() : attrs[index];
    result.push_back(info);
  }
  return result;
}

LogicalResult HWModuleExternOp::verify() {
  size_t numPorts = getNumPorts();
  // Leaving the array out is valid; when it is present, its length must match, since entries
  // belong to ports by position.
  if (ArrayAttr attrs = getPortAttrsAttr())
    if (attrs.size() != numPorts)
      return emitOpError("requires one port attribute dictionary per port; "
                         "expected ")
             << numPorts << " but got " << attrs.size();

  // Filled completely before the ports are checked, so that the second loop can look up each width
  // parameter in it.
  llvm::SmallDenseSet<StringAttr> names;
  for (Attribute attr : getParameters()) {
    auto decl = cast<ParamDeclAttr>(attr);
    // The insertion reports false when the name was already there, which catches the duplicate.
    // evaluateParametricType would otherwise silently use the first of the two.
    if (!names.insert(decl.getName()).second)
      return emitOpError("has more than one parameter named '")
             << decl.getName().getValue() << "'";
  }

  // Checks declaration only, not value: a port whose width parameter W is declared without a value
  // passes here. As in evaluateParametricType, only a port type that is itself an IntType is
  // examined.
  for (const ModulePort &port : getHWModuleType().getPorts())
    if (auto intType = dyn_cast<IntType>(port.type))
      if (!names.contains(intType.getWidthParam()))
        return emitOpError("port '")
               << port.name.getValue() << "' refers to undeclared parameter '"
               << intType.getWidthParam().getValue() << "'";
  return success();
}

// Reads the symbol name, an optional `<...>` parameter list, the ports in parentheses with an
// optional dictionary after each, and an optional `attributes {...}` clause. `print` writes the
// same order, so the two must change together.
ParseResult HWModuleExternOp::parse(OpAsmParser &parser,
                                    OperationState &result) {
  MLIRContext *context = parser.getContext();
  StringAttr symName;
  if (parser.parseSymbolName(symName))
    return failure();

  SmallVector<Attribute> parameters;
  if (parser.parseCommaSeparatedList(
          OpAsmParser::Delimiter::OptionalLessGreater, [&] {
            ParamDeclAttr decl;
            if (parseParamDecl(parser, decl))
              return failure();
            parameters.push_back(decl);
            return success();
          }))
    return failure();

  SMLoc portsLoc = parser.getCurrentLocation();
  SmallVector<ModulePort> ports;
  SmallVector<Attribute> portAttrs;
  bool anyPortAttrs = false;
  if (parser.parseCommaSeparatedList(OpAsmParser::Delimiter::Paren, [&] {
        NamedAttrList attrs;
        if (parsePort(parser, ports.emplace_back()) ||
            parser.parseOptionalAttrDict(attrs))
          return failure();
        // One dictionary is kept for each port, empty or not, to hold the positions together: if
        // only the second of two ports has attributes, two entries are stored. If none has any,
        // the array is left out.
        anyPortAttrs |= !attrs.empty();
        portAttrs.push_back(attrs.getDictionary(context));
        return success();
      }))
    return failure();

  auto type = ModuleType::getChecked(
      [&]() { return parser.emitError(portsLoc); }, context, ports);
  if (!type)
    return failure();

  // These four are inherent attributes and go into the op's properties; `result.attributes`
  // receives only what the trailing clause holds.
  Properties &props = result.getOrAddProperties<Properties>();
  props.setSymName(symName);
  props.setModuleType(TypeAttr::get(type));
  if (!parameters.empty())
    props.setParameters(ArrayAttr::get(context, parameters));
  if (anyPortAttrs)
    props.setPortAttrs(ArrayAttr::get(context, portAttrs));

  return parser.parseOptionalAttrDictWithKeyword(result.attributes);
}

void HWModuleExternOp::print(OpAsmPrinter &printer) {
  printer << ' ';
  printer.printSymbolName(getSymName());

  ArrayAttr parameters = getParameters();
  if (!parameters.empty()) {
    printer << '<';
    llvm::interleaveComma(parameters, printer, [&](Attribute attr) {
      // An entry that is not a declaration is printed as a plain attribute, so that an op which
      // would fail verification can still be dumped.
      if (auto decl = dyn_cast_or_null<ParamDeclAttr>(attr))
        printParamDecl(printer, decl);
      else
        printer.printAttribute(attr);
    });
    printer << '>';
  }

  SmallVector<PortInfo> ports = getPortList();
  printer << '(';
  llvm::interleaveComma(ports, printer, [&](const PortInfo &port) {
    printPort(printer, port);
    // Null when the module stores no port attributes. An empty dictionary prints nothing, so ports
    // without attributes look the same in both cases.
    if (port.attrs)
      printer.printOptionalAttrDict(port.attrs.getValue());
  });
  printer << ')';

  // The four listed attributes were already printed as part of the syntax above; leaving them out
  // here keeps them from appearing twice.
  printer.printOptionalAttrDictWithKeyword(
      (*this)->getAttrs(), {getSymNameAttrName(), getModuleTypeAttrName(),
                            getParametersAttrName(), getPortAttrsAttrName()});
}

//===----------------------------------------------------------------------===//
// ConstantOp
//===----------------------------------------------------------------------===//

OpFoldResult ConstantOp::fold(FoldAdaptor) { return getValueAttr(); }

#define GET_OP_CLASSES
#include "orvex/hw/HW.cpp.inc"
