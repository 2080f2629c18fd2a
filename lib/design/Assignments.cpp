//===- Assignments.cpp - Assignments, holes and cycle references ----------===//
//
// "nexil.assign" with the port-direction check it shares with invocations,
// the go and done holes of a plain group, and the cycle references of a
// static group: builders, syntax and verifiers.
//
//===----------------------------------------------------------------------===//

#include "../frame/Internal.h"
#include "CellSyntax.h"
#include "ConnectionChecks.h"
#include "DesignLookups.h"

#include "orvex/hw/HW.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

using namespace mlir;
using namespace orvex::nexil;

static constexpr StringLiteral kComplexSourceMessage =
    "has source that is not a port or constant. Complex logic should be "
    "conducted in the guard.";

//===----------------------------------------------------------------------===//
// Port direction
//===----------------------------------------------------------------------===//

/// The direction of component port `arg`, read from the component's packed
/// `portDirections` bit (no port list is built); none when `arg` is not a
/// port of a component.
static std::optional<Direction> getComponentPortDirection(BlockArgument arg) {
  Operation *owner = arg.getOwner()->getParentOp();
  if (isa_and_nonnull<ComponentOp, CombComponentOp>(owner))
    return design::getPackedPortDirection(owner, arg.getArgNumber());
  auto component = dyn_cast_or_null<ComponentInterface>(owner);
  if (!component)
    return std::nullopt;
  SmallVector<PortInfo> ports = component.getPortInfo();
  if (arg.getArgNumber() >= ports.size())
    return std::nullopt;
  return ports[arg.getArgNumber()].direction;
}

/// The direction of cell port `port`. An instance or primitive reads it
/// from its definition, found through `tables`; another cell answers entry
/// `i` of its own direction list for result `i`, read without building the
/// port records. None past the end of the list: an instance or primitive
/// whose definition is missing describes no ports, and its own symbol check
/// reports that.
static std::optional<Direction>
getCellPortDirection(CellInterface cell, OpResult port,
                     SymbolTableCollection &tables) {
  unsigned index = port.getResultNumber();
  if (isa<InstanceOp, PrimitiveOp>(cell))
    return design::getReferencedPortDirection(
        cell, index, design::lookupReferencedSymbol(cell, tables));
  SmallVector<Direction> directions = cell.portDirections();
  if (index >= directions.size())
    return std::nullopt;
  return directions[index];
}

LogicalResult design::verifyPortDirection(Operation *op, Value port,
                                          bool isDestination,
                                          SymbolTableCollection &tables) {
  bool isComponentPort = isa<BlockArgument>(port);
  std::optional<Direction> dir;
  if (auto arg = dyn_cast<BlockArgument>(port))
    dir = getComponentPortDirection(arg);
  else if (auto cell = port.getDefiningOp<CellInterface>())
    dir = getCellPortDirection(cell, cast<OpResult>(port), tables);
  // Neither a component port nor a cell port: outside this check.
  if (!dir)
    return success();

  // A destination is a component output or a cell input; a source the
  // reverse.
  Direction required = isDestination == isComponentPort ? Output : Input;
  if (*dir == required)
    return success();
  return op->emitOpError() << "has a "
                           << (isComponentPort ? "component" : "cell")
                           << " port as the "
                           << (isDestination ? "destination" : "source")
                           << " with the incorrect direction.";
}

//===----------------------------------------------------------------------===//
// Assignments
//===----------------------------------------------------------------------===//

void AssignOp::build(OpBuilder &builder, OperationState &state, Value dest,
                     Value src) {
  build(builder, state, dest, src, /*guard=*/Value());
}

ParseResult
parseGuardedSource(OpAsmParser &parser,
                   std::optional<OpAsmParser::UnresolvedOperand> &guard,
                   OpAsmParser::UnresolvedOperand &src) {
  OpAsmParser::UnresolvedOperand first;
  if (parser.parseOperand(first))
    return failure();
  if (failed(parser.parseOptionalQuestion())) {
    src = first;
    return success();
  }
  guard = first;
  return parser.parseOperand(src);
}

void printGuardedSource(OpAsmPrinter &printer, Operation *, Value guard,
                        Value src) {
  if (guard)
    printer << guard << " ? ";
  printer << src;
}

/// The destination (`isDestination`) or the source of `assign`: a port is
/// checked for its direction; otherwise a destination must be a go or done
/// hole and a source must not be combinational logic.
static LogicalResult verifyAssignOpValue(AssignOp assign, bool isDestination,
                                         SymbolTableCollection &tables) {
  Value value = isDestination ? assign.getDest() : assign.getSrc();
  Operation *def = value.getDefiningOp();
  if (isa<BlockArgument>(value) || isa<CellInterface>(def))
    return design::verifyPortDirection(assign, value, isDestination, tables);
  if (isDestination) {
    if (isa<GroupGoOp, GroupDoneOp>(def))
      return success();
    return assign.emitOpError(
        "has an invalid destination port. It must be drive-able.");
  }
  if (design::isCombDialectOp(def))
    return assign.emitOpError(kComplexSourceMessage);
  return success();
}

bool design::touchesReferenceCell(AssignOp assign) {
  return llvm::any_of(
      ValueRange{assign.getDest(), assign.getSrc()}, [](Value value) {
        return isa_and_nonnull<InstanceOp, PrimitiveOp>(value.getDefiningOp());
      });
}

LogicalResult design::verifyAssignment(AssignOp assign,
                                       SymbolTableCollection &tables) {
  if (failed(verifyAssignOpValue(assign, /*isDestination=*/true, tables)))
    return failure();
  return verifyAssignOpValue(assign, /*isDestination=*/false, tables);
}

LogicalResult AssignOp::verify() {
  // Asking an instance or primitive for its ports scans the module; the
  // component checks such assignments with one table of the module.
  if (design::touchesReferenceCell(*this))
    return success();
  // The other ports answer without a lookup: the collection stays empty.
  SymbolTableCollection tables;
  return design::verifyAssignment(*this, tables);
}

//===----------------------------------------------------------------------===//
// Go and done holes
//===----------------------------------------------------------------------===//

void GroupGoOp::build(OpBuilder &builder, OperationState &state, Value src) {
  build(builder, state, builder.getI1Type(), src, /*guard=*/Value());
}

void GroupDoneOp::build(OpBuilder &builder, OperationState &state, Value src) {
  build(builder, state, src, /*guard=*/Value());
}

/// `[%guard ? ]%src attr-dict : type`; the type applies to the guard too, so
/// that a guard of another type is reported by the verifier. A declarative
/// form would resolve the guard as i1 and report it while parsing.
static ParseResult parseGroupPort(OpAsmParser &parser, OperationState &state) {
  OpAsmParser::UnresolvedOperand src;
  std::optional<OpAsmParser::UnresolvedOperand> guard;
  Type type;
  if (parseGuardedSource(parser, guard, src) ||
      parser.parseOptionalAttrDict(state.attributes) ||
      parser.parseColonType(type) ||
      parser.resolveOperand(src, type, state.operands))
    return failure();
  if (guard && parser.resolveOperand(*guard, type, state.operands))
    return failure();
  return success();
}

static void printGroupPort(OpAsmPrinter &printer, Operation *op, Value src,
                           Value guard) {
  printer << ' ';
  printGuardedSource(printer, op, guard, src);
  printer.printOptionalAttrDict(op->getAttrs());
  printer << " : " << src.getType();
}

ParseResult GroupGoOp::parse(OpAsmParser &parser, OperationState &state) {
  if (parseGroupPort(parser, state))
    return failure();
  state.addTypes(parser.getBuilder().getI1Type());
  return success();
}
void GroupGoOp::print(OpAsmPrinter &printer) {
  printGroupPort(printer, *this, getSrc(), getGuard());
}

ParseResult GroupDoneOp::parse(OpAsmParser &parser, OperationState &state) {
  return parseGroupPort(parser, state);
}
void GroupDoneOp::print(OpAsmPrinter &printer) {
  printGroupPort(printer, *this, getSrc(), getGuard());
}

void GroupGoOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  auto group = (*this)->getParentOfType<GroupOp>();
  if (!group)
    return;
  if (StringAttr name = group.getSymNameAttr())
    setNameFn(getResult(), (name.getValue() + ".go").str());
}

LogicalResult GroupGoOp::verify() {
  if (design::isCombDialectOp(getSrc().getDefiningOp()))
    return emitOpError(kComplexSourceMessage);
  return success();
}

LogicalResult GroupDoneOp::verify() {
  Operation *src = getSrc().getDefiningOp();
  Value guard = getGuard();
  Operation *guardDef = guard ? guard.getDefiningOp() : nullptr;
  if (!src)
    return success();
  if (isa<orvex::hw::ConstantOp>(src)) {
    if (!guardDef)
      return emitOpError() << "with constant source"
                           << ". This should be a combinational group.";
    if (isa<orvex::hw::ConstantOp>(guardDef))
      return emitOpError() << "with constant source"
                           << " and constant guard"
                           << ". This should be a combinational group.";
  }
  if (design::isCombDialectOp(src))
    return emitOpError(kComplexSourceMessage);
  return success();
}

//===----------------------------------------------------------------------===//
// Cycle references
//===----------------------------------------------------------------------===//

void CycleOp::build(OpBuilder &builder, OperationState &state, uint32_t start) {
  build(builder, state, builder.getI1Type(), builder.getI32IntegerAttr(start),
        /*end=*/IntegerAttr());
}

void CycleOp::build(OpBuilder &builder, OperationState &state, uint32_t start,
                    uint32_t end) {
  build(builder, state, builder.getI1Type(), builder.getI32IntegerAttr(start),
        builder.getI32IntegerAttr(end));
}

uint64_t CycleOp::getGroupLatency() {
  auto group = (*this)->getParentOfType<StaticGroupOp>();
  if (!group || !group.getLatencyAttr())
    return 0;
  return group.getLatency();
}

/// `N attr-dict` or `[N:M] attr-dict`; `[N:]` is the single cycle N.
ParseResult CycleOp::parse(OpAsmParser &parser, OperationState &state) {
  Builder &builder = parser.getBuilder();
  Properties &properties = state.getOrAddProperties<Properties>();
  bool isRange = succeeded(parser.parseOptionalLSquare());
  uint32_t start;
  if (parser.parseInteger(start))
    return parser.emitError(parser.getNameLoc(), "Could not parse start cycle");
  properties.start = builder.getI32IntegerAttr(start);
  if (isRange) {
    if (parser.parseColon())
      return failure();
    uint32_t end;
    OptionalParseResult parsedEnd = parser.parseOptionalInteger(end);
    if (parsedEnd.has_value()) {
      if (failed(*parsedEnd))
        return failure();
      properties.end = builder.getI32IntegerAttr(end);
    }
    if (parser.parseRSquare())
      return failure();
  }
  if (design::parseCheckedAttrDict(parser, state))
    return failure();
  state.addTypes(builder.getI1Type());
  return success();
}

void CycleOp::print(OpAsmPrinter &printer) {
  auto start = dyn_cast_or_null<IntegerAttr>(getProperties().start);
  IntegerAttr end = getEndAttr();
  auto printNumber = [&](IntegerAttr number) {
    if (number)
      number.getValue().print(printer.getStream(), /*isSigned=*/false);
  };
  printer << ' ';
  if (end) {
    printer << '[';
    printNumber(start);
    printer << ':';
    printNumber(end);
    printer << ']';
  } else {
    printNumber(start);
  }
  printer.printOptionalAttrDict(
      (*this)->getDiscardableAttrDictionary().getValue());
}

LogicalResult CycleOp::verify() {
  // The latency is compared in full: truncating it to the 32 bits of a cycle
  // number would let a latency of 2^32 + 1 reject cycle 1.
  uint64_t latency = getGroupLatency();
  uint64_t start = getStart();
  if (start >= latency)
    return emitOpError("start cycle must be less than the group latency");
  std::optional<uint32_t> end = getEnd();
  if (!end)
    return success();
  if (start >= *end)
    return emitOpError("start cycle must be less than end cycle");
  if (*end >= latency)
    return emitOpError("end cycle must be less than the group latency");
  return success();
}
