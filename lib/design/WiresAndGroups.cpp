//===- WiresAndGroups.cpp - Wires and groups ------------------------------===//
//
// The wires region and the three groups: builders, region kinds, the wires
// verifier, the group drive queries and the group verifier. Their syntax is
// declarative.
//
//===----------------------------------------------------------------------===//

#include "BodyRegions.h"
#include "ControlQueries.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"
#include "llvm/ADT/DenseSet.h"

using namespace mlir;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Builders
//===----------------------------------------------------------------------===//

void WiresOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}

/// Adds "sym_name" (and, for the static group, "latency") and the body. No
/// terminator: a plain group needs its "nexil.group_done" before it verifies.
static void buildGroup(OperationState &state, StringAttr name) {
  state.addAttribute(SymbolTable::getSymbolAttrName(), name);
  design::buildBodyRegion(state);
}

void GroupOp::build(OpBuilder &builder, OperationState &state, StringRef name) {
  buildGroup(state, builder.getStringAttr(name));
}
void GroupOp::build(OpBuilder &, OperationState &state, StringAttr name) {
  buildGroup(state, name);
}
void CombGroupOp::build(OpBuilder &builder, OperationState &state,
                        StringRef name) {
  buildGroup(state, builder.getStringAttr(name));
}
void CombGroupOp::build(OpBuilder &, OperationState &state, StringAttr name) {
  buildGroup(state, name);
}
void StaticGroupOp::build(OpBuilder &builder, OperationState &state,
                          StringRef name, uint64_t latency) {
  build(builder, state, builder.getStringAttr(name), latency);
}
void StaticGroupOp::build(OpBuilder &builder, OperationState &state,
                          StringAttr name, uint64_t latency) {
  state.addAttribute(getLatencyAttrName(state.name),
                     builder.getI64IntegerAttr(latency));
  buildGroup(state, name);
}

//===----------------------------------------------------------------------===//
// Region kinds and accessors
//===----------------------------------------------------------------------===//

RegionKind WiresOp::getRegionKind(unsigned) { return RegionKind::Graph; }
RegionKind GroupOp::getRegionKind(unsigned) { return RegionKind::Graph; }
RegionKind CombGroupOp::getRegionKind(unsigned) { return RegionKind::Graph; }
RegionKind StaticGroupOp::getRegionKind(unsigned) { return RegionKind::Graph; }

GroupGoOp GroupOp::getGoOp() {
  Block *body = design::getBodyBlock(*this);
  if (!body)
    return {};
  auto holes = body->getOps<GroupGoOp>();
  return holes.empty() ? GroupGoOp() : *holes.begin();
}

GroupDoneOp GroupOp::getDoneOp() {
  Block *body = design::getBodyBlock(*this);
  if (!body || body->empty())
    return {};
  return dyn_cast<GroupDoneOp>(body->back());
}

//===----------------------------------------------------------------------===//
// Wires verification
//===----------------------------------------------------------------------===//

/// Every group directly in the wires body is referenced by the control
/// program of its "nexil.component": a group nothing enables never runs.
///
/// `SymbolTable::symbolKnownUseEmpty(name, control)` would walk the whole
/// control body once per group. The uses are instead the references held in
/// the control body, collected by one walk for all groups. Like that query,
/// the walk does not enter a nested symbol table, whose references resolve
/// in that table; it differs only at an unregistered operation with regions,
/// which the host query treats as a possible use.
static LogicalResult verifyGroupsUsed(WiresOp wires, Block &body) {
  auto component = dyn_cast_or_null<ComponentOp>(wires->getParentOp());
  if (!component)
    return success();
  ControlOp control = component.getControlOp();
  if (!control)
    return success();

  // Most wires hold groups; a wires body of continuous assignments alone
  // needs no walk.
  auto groups = body.getOps<GroupInterface>();
  if (groups.empty())
    return success();
  llvm::DenseSet<StringAttr> used;
  design::collectControlScopeReferences(control, used);
  for (GroupInterface group : groups) {
    // A group without a name (generic form) is reported by its own
    // verifier.
    StringAttr name = group.symName();
    if (!name || used.contains(name))
      continue;
    return group->emitOpError()
           << "with name: " << name
           << " is unused in the control execution schedule";
  }
  return success();
}

/// The destination of an unguarded continuous assignment has no other
/// driver, in the wires body or in any group: it is driven on every cycle, so
/// any second driver conflicts with it.
static LogicalResult verifyContinuousDrivers(Block &body) {
  for (AssignOp assign : body.getOps<AssignOp>()) {
    // Generic-form assignments are verified after the wires: read only what
    // is there.
    if (assign->getNumOperands() != 2)
      continue;
    Value dest = assign->getOperand(0);
    for (OpOperand &use : dest.getUses()) {
      Operation *owner = use.getOwner();
      if (owner == assign || !isa<AssignOp>(owner) ||
          owner->getOperand(0) != dest)
        continue;
      return owner->emitOpError()
             << "destination is already continuously driven. Other "
                "assignment is "
             << assign;
    }
  }
  return success();
}

LogicalResult WiresOp::verify() {
  Block *body = design::getBodyBlock(*this);
  if (!body)
    return success();
  if (failed(verifyGroupsUsed(*this, *body)))
    return failure();
  return verifyContinuousDrivers(*body);
}

//===----------------------------------------------------------------------===//
// Group drive queries
//===----------------------------------------------------------------------===//

/// The operands of an assignment that count for the group it stands in
/// directly: it drives its destination and reads its source. The guard is
/// neither, and assignments elsewhere never count for the group.
enum GroupAccess : unsigned { Drive = 0, Read = 1 };

/// Whether `owner`, which uses `value` as operand `index`, is an
/// assignment directly in `group` that accesses it as `access`.
static bool isAccessIn(GroupInterface group, Operation *owner, unsigned index,
                       GroupAccess access) {
  return index == access && isa<AssignOp>(owner) &&
         owner->getParentOp() == group;
}

/// Whether `value` is accessed as `access` by an assignment directly in
/// `group`. The value's uses and the group's operations are read side by
/// side, and the answer is known when either ends: a condition that many
/// conditionals test has as many uses, and each of them asks about it, so
/// this costs what the shorter of the two holds.
static bool isAccessedBy(GroupInterface group, Value value,
                         GroupAccess access) {
  auto use = value.use_begin(), useEnd = value.use_end();
  // The group is verified after the control program may ask about it, so
  // read every block it has.
  for (Region &region : group->getRegions()) {
    for (Block &block : region) {
      for (Operation &op : block) {
        if (use == useEnd)
          return false;
        if (isAccessIn(group, use->getOwner(), use->getOperandNumber(), access))
          return true;
        ++use;
        if (op.getNumOperands() > access && op.getOperand(access) == value &&
            isAccessIn(group, &op, access, access))
          return true;
      }
    }
  }
  return false;
}

static bool portDrivenByGroup(GroupInterface group, Value port) {
  if (isAccessedBy(group, port, Drive))
    return true;
  auto cell = port.getDefiningOp<CellInterface>();
  if (!cell || cell.direction(port) != Output)
    return false;
  return group.drivesAnyPort(cell.getInputPorts());
}

static bool allPortsDrivenByGroup(GroupInterface group, ValueRange ports) {
  return llvm::all_of(
      ports, [&](Value port) { return isAccessedBy(group, port, Drive); });
}

static bool anyPortsDrivenByGroup(GroupInterface group, ValueRange ports) {
  return llvm::any_of(
      ports, [&](Value port) { return isAccessedBy(group, port, Drive); });
}

static bool anyPortsReadByGroup(GroupInterface group, ValueRange ports) {
  return llvm::any_of(
      ports, [&](Value port) { return isAccessedBy(group, port, Read); });
}

#define NEXIL_GROUP_DRIVE_QUERIES(OpClass)                                     \
  bool OpClass::drivesPort(Value port) {                                       \
    return portDrivenByGroup(cast<GroupInterface>(getOperation()), port);      \
  }                                                                            \
  bool OpClass::drivesAllPorts(ValueRange ports) {                             \
    return allPortsDrivenByGroup(cast<GroupInterface>(getOperation()), ports); \
  }                                                                            \
  bool OpClass::drivesAnyPort(ValueRange ports) {                              \
    return anyPortsDrivenByGroup(cast<GroupInterface>(getOperation()), ports); \
  }                                                                            \
  bool OpClass::readsAnyPort(ValueRange ports) {                               \
    return anyPortsReadByGroup(cast<GroupInterface>(getOperation()), ports);   \
  }

NEXIL_GROUP_DRIVE_QUERIES(GroupOp)
NEXIL_GROUP_DRIVE_QUERIES(CombGroupOp)
NEXIL_GROUP_DRIVE_QUERIES(StaticGroupOp)

#undef NEXIL_GROUP_DRIVE_QUERIES

//===----------------------------------------------------------------------===//
// Group verification
//===----------------------------------------------------------------------===//

namespace {
/// What one group drives and reads, from one pass over its body, by the
/// rule of the drive queries. The verifier asks this instead of the use
/// lists: a port shared by many groups (a register that every group writes)
/// would otherwise be scanned once per group that writes it.
class GroupAccesses {
public:
  explicit GroupAccesses(Block &body) {
    // Assignments are verified after the group: read only the operands
    // there are.
    for (AssignOp assign : body.getOps<AssignOp>()) {
      if (assign->getNumOperands() > Drive)
        driven.insert(assign->getOperand(Drive));
      if (assign->getNumOperands() > Read)
        read.insert(assign->getOperand(Read));
    }
  }

  bool drivesAll(ValueRange ports) const {
    return llvm::all_of(ports, [&](Value port) { return driven.count(port); });
  }
  bool drivesAny(ValueRange ports) const {
    return llvm::any_of(ports, [&](Value port) { return driven.count(port); });
  }
  bool reads(Value port) const { return read.count(port); }

private:
  llvm::SmallDenseSet<Value, 16> driven, read;
};

/// The ports a write rule tests: writing any of `writes` requires every one
/// of `required`.
struct WriteRule {
  SmallVector<Value, 4> writes, required;
};
} // namespace

/// The instance name of `cell` when it has one; a cell read before its own
/// verification may lack it, and its verifier reports that.
static bool hasInstanceName(Operation *cell) {
  return isa_and_nonnull<StringAttr>(
      cell->getAttr(SymbolTable::getSymbolAttrName()));
}

/// The number of address ports of `memory`; none when its `addrSizes` is
/// missing (an unverified memory).
static std::optional<size_t> getNumAddrPorts(MemoryOp memory) {
  ArrayAttr addrSizes = memory.getProperties().addrSizes;
  if (!addrSizes)
    return std::nullopt;
  return addrSizes.size();
}

/// The write rule of `cell`, by its kind; none for a kind without one and
/// for a cell that is not yet well-formed enough to read it (too few
/// results, no instance name), which its own verifier reports.
static std::optional<WriteRule> getWriteRule(Operation *cell) {
  if (!hasInstanceName(cell))
    return std::nullopt;
  auto results = cell->getResults();
  if (isa<RegisterOp>(cell)) {
    if (results.size() < 2)
      return std::nullopt;
    // in (0), write_en (1), by position: the accessor of write_en casts to
    // a type that an unverified register may not have.
    return WriteRule{{results[1], results[0]}, {results[1], results[0]}};
  }
  if (auto memory = dyn_cast<MemoryOp>(cell)) {
    std::optional<size_t> n = getNumAddrPorts(memory);
    if (!n || results.size() < *n + 2)
      return std::nullopt;
    WriteRule rule{{memory.writeData(), memory.writeEn()},
                   {memory.writeEn(), memory.writeData()}};
    llvm::append_range(rule.required, memory.addrPorts());
    return rule;
  }
  if (isa<AndLibOp, OrLibOp, XorLibOp, AddLibOp, SubLibOp, GtLibOp, LtLibOp,
          EqLibOp, NeqLibOp, GeLibOp, LeLibOp, LshLibOp, RshLibOp, SgtLibOp,
          SltLibOp, SeqLibOp, SneqLibOp, SgeLibOp, SleLibOp, SrshLibOp>(cell)) {
    if (results.size() < 2)
      return std::nullopt;
    // left (0), right (1).
    return WriteRule{{results[0], results[1]}, {results[0], results[1]}};
  }
  return std::nullopt;
}

/// The read rule of a source defined by `def`: a "nexil.memory" whose
/// read_data the group reads needs all its address ports driven.
static LogicalResult verifyMemoryRead(Operation *group,
                                      const GroupAccesses &accesses,
                                      Operation *def) {
  auto memory = dyn_cast_or_null<MemoryOp>(def);
  if (!memory || !hasInstanceName(memory))
    return success();
  std::optional<size_t> n = getNumAddrPorts(memory);
  auto results = memory->getResults();
  if (!n || results.size() < *n + 4)
    return success();
  // read_data (n+3).
  if (!accesses.reads(results[*n + 3]) ||
      accesses.drivesAll(results.take_front(*n)))
    return success();
  return group->emitOpError()
         << "with cell: " << memory->getName() << " \""
         << cast<CellInterface>(def).instanceName()
         << "\" is having a read performed upon it, and failed to drive all "
            "necessary ports.";
}

LogicalResult orvex::nexil::verifyGroupInterface(Operation *op) {
  auto group = dyn_cast<GroupInterface>(op);
  if (!group)
    return success();
  Block *body = group.getBody();
  if (!body)
    return success();

  std::optional<GroupAccesses> accesses;
  for (AssignOp assign : body->getOps<AssignOp>()) {
    if (assign->getNumOperands() == 0)
      continue;
    auto cell = assign->getOperand(0).getDefiningOp<CellInterface>();
    if (!cell)
      continue;
    if (!accesses)
      accesses.emplace(*body);

    if (std::optional<WriteRule> rule = getWriteRule(cell)) {
      if (accesses->drivesAny(rule->writes) &&
          !accesses->drivesAll(rule->required))
        return op->emitOpError()
               << "with cell: " << cell->getName() << " \""
               << cell.instanceName()
               << "\" is performing a write and failed to drive all "
                  "necessary ports.";
    }

    if (assign->getNumOperands() > 1 &&
        failed(verifyMemoryRead(op, *accesses,
                                assign->getOperand(1).getDefiningOp())))
      return failure();
  }
  return success();
}
