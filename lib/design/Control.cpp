//===- Control.cpp - The control program ----------------------------------===//
//
// The control region, the control-like verifier, enables and the
// composition operators with their patterns.
//
// Checks that resolve a group name run in `verifySymbolUses`, so that the
// wires' symbol table is built once per control program rather than scanned
// per statement.
//
//===----------------------------------------------------------------------===//

#include "BodyRegions.h"
#include "ControlQueries.h"
#include "DesignLookups.h"
#include "GroupUseChecks.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/PatternMatch.h"
#include "llvm/ADT/SmallSet.h"

using namespace mlir;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Builders
//===----------------------------------------------------------------------===//

void ControlOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}
void SeqOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}
void ParOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}
void StaticSeqOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}
void StaticParOp::build(OpBuilder &, OperationState &state) {
  design::buildBodyRegion(state);
}

void EnableOp::build(OpBuilder &builder, OperationState &state,
                     StringRef groupName) {
  state.addAttribute(getGroupNameAttrName(state.name),
                     FlatSymbolRefAttr::get(builder.getContext(), groupName));
}

//===----------------------------------------------------------------------===//
// Shared kinds
//===----------------------------------------------------------------------===//

/// The composition operators, which hold any number of statements.
static bool isCompositionOp(Operation *op) {
  return isa<SeqOp, ParOp, StaticSeqOp, StaticParOp>(op);
}

/// The kinds a control-like operation may stand in, of which a region holds
/// at most one: the control region and the control-flow statements.
static bool isControlFlowOp(Operation *op) {
  return isa<ControlOp>(op) || design::isControlFlowStatement(op);
}

/// The kinds a control-like operation may hold directly.
static bool isControlStatement(Operation *op) {
  return isa<EnableOp, InvokeOp>(op) || design::isControlFlowStatement(op);
}

/// The root reference of an enable's group; null before verification when
/// the property is missing.
static StringAttr getEnabledGroupName(EnableOp enable) {
  FlatSymbolRefAttr group = enable.getGroupNameAttr();
  return group ? group.getAttr() : StringAttr();
}

//===----------------------------------------------------------------------===//
// Control region
//===----------------------------------------------------------------------===//

/// How many statements stand side by side: no enable beside anything else,
/// and at most one control-flow operation per region. Composition operators
/// hold any number.
static LogicalResult verifyControlBody(Operation *op) {
  if (isCompositionOp(op))
    return success();
  for (Region &region : op->getRegions()) {
    if (region.empty())
      continue;
    size_t numOps = 0, numControlFlow = 0;
    for (Block &block : region)
      for (Operation &nested : block) {
        ++numOps;
        numControlFlow += isControlFlowOp(&nested);
      }
    if (numOps >= 2 && !region.front().getOps<EnableOp>().empty())
      return op->emitOpError()
             << "EnableOp is not a composition operator. It should be nested "
                "in a control flow operation, such as \""
             << SeqOp::getOperationName() << "\"";
    if (numControlFlow >= 2)
      return op->emitOpError()
             << "has an invalid control sequence. Multiple control flow "
                "operations must all be nested in a single "
             << SeqOp::getOperationName() << " or "
             << ParOp::getOperationName();
  }
  return success();
}

LogicalResult ControlOp::verify() { return verifyControlBody(*this); }

SmallVector<InvokeOp, 4> ControlOp::getInvokeOps() {
  SmallVector<InvokeOp, 4> invokes;
  getOperation()->walk<WalkOrder::PostOrder>(
      [&](InvokeOp invoke) { invokes.push_back(invoke); });
  return invokes;
}

//===----------------------------------------------------------------------===//
// Control-like verification
//===----------------------------------------------------------------------===//

LogicalResult orvex::nexil::verifyControlLikeOp(Operation *op) {
  Operation *parent = op->getParentOp();
  if (!parent)
    return op->emitOpError()
           << "has no parent, which is not allowed for a control-like "
              "operation.";

  // An enable may stand in an operation of another dialect, which sets its
  // own rules; an unregistered parent counts under its name's dialect.
  if (isa<EnableOp>(op) && !isa_and_nonnull<NexilDialect>(parent->getDialect()))
    return success();

  if (!isControlFlowOp(parent))
    return op->emitOpError() << "has parent: " << *parent
                             << ", which is not allowed for a control-like "
                                "operation.";

  if (op->getNumRegions() == 0)
    return success();

  if (Block *body = design::getBodyBlock(op))
    for (Operation &statement : *body)
      if (!isControlStatement(&statement))
        return op->emitOpError()
               << "has operation: " << statement.getName()
               << ", which is not allowed in this control-like operation";

  return verifyControlBody(op);
}

//===----------------------------------------------------------------------===//
// Enable
//===----------------------------------------------------------------------===//

/// The group of `enable`, looked up in `wires`, exists and is not
/// combinational.
static LogicalResult verifyEnabledGroup(EnableOp enable, WiresOp wires,
                                        SymbolTableCollection &tables) {
  StringAttr name = getEnabledGroupName(enable);
  if (!name)
    return success();
  Operation *group = design::lookupGroup(wires, name, tables);
  if (!isa_and_nonnull<GroupInterface>(group))
    return enable.emitOpError()
           << "with group '" << name.getValue() << "', which does not exist.";
  if (isa<CombGroupOp>(group))
    return enable.emitOpError() << "with group '" << name.getValue()
                                << "', which is a combinational group.";
  return success();
}

LogicalResult EnableOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

//===----------------------------------------------------------------------===//
// Composition operators
//===----------------------------------------------------------------------===//

/// No group is enabled twice directly in the parallel block `op`.
static LogicalResult verifyUniqueEnables(Operation *op) {
  Block *body = design::getBodyBlock(op);
  if (!body)
    return success();
  llvm::SmallSet<StringRef, 8> names;
  for (EnableOp enable : body->getOps<EnableOp>()) {
    StringAttr name = getEnabledGroupName(enable);
    if (name && !names.insert(name.getValue()).second)
      return op->emitOpError() << "cannot enable the same group: \""
                               << name.getValue() << "\" more than once.";
  }
  return success();
}

LogicalResult ParOp::verify() { return verifyUniqueEnables(*this); }
LogicalResult StaticParOp::verify() { return verifyUniqueEnables(*this); }

/// The first statement of `op` that is not static control, with groups
/// looked up in `wires`; null when all are.
static Operation *findNonStaticStatement(Operation *op, WiresOp wires,
                                         SymbolTableCollection &tables) {
  Block *body = design::getBodyBlock(op);
  if (!body)
    return nullptr;
  for (Operation &statement : *body)
    if (!design::isStaticControl(&statement, wires, tables))
      return &statement;
  return nullptr;
}

/// The group checks of a statement of the control program, with groups
/// looked up in `wires`.
static LogicalResult verifyStatementGroupUses(Operation *op, WiresOp wires,
                                              SymbolTableCollection &tables) {
  if (auto enable = dyn_cast<EnableOp>(op))
    return verifyEnabledGroup(enable, wires, tables);
  if (isa<StaticSeqOp>(op)) {
    if (findNonStaticStatement(op, wires, tables))
      return op->emitOpError("StaticSeqOp has non static control within it");
    return success();
  }
  if (isa<StaticParOp>(op)) {
    if (Operation *statement = findNonStaticStatement(op, wires, tables))
      return statement->emitOpError(
          "StaticParOp has non static control within it");
    return success();
  }
  return design::verifyConditionalGroupUses(op, wires, tables);
}

LogicalResult design::verifyOwnGroupUses(Operation *op,
                                         SymbolTableCollection &tables) {
  if (design::isCheckedWithControl(op))
    return success();
  return verifyStatementGroupUses(op, design::getEnclosingWires(op), tables);
}

LogicalResult StaticSeqOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

LogicalResult StaticParOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

/// The group checks of every statement of the program, in the order in
/// which MLIR's walk of the symbol table visits them: finding the wires
/// once keeps this linear at any depth, where each statement looking for
/// them through its ancestors would cost depth times size.
LogicalResult ControlOp::verifyRegions() {
  WiresOp wires = design::getEnclosingWires(*this);
  SymbolTableCollection tables;
  SmallVector<Region *, 1> worklist(
      llvm::make_pointer_range(getOperation()->getRegions()));
  while (!worklist.empty()) {
    for (Operation &op : worklist.pop_back_val()->getOps()) {
      if (design::isCheckedWithControl(&op) &&
          failed(verifyStatementGroupUses(&op, wires, tables)))
        return failure();
      if (!op.hasTrait<OpTrait::SymbolTable>())
        for (Region &region : op.getRegions())
          worklist.push_back(&region);
    }
  }
  return success();
}

//===----------------------------------------------------------------------===//
// Canonicalization
//===----------------------------------------------------------------------===//
//
// Nothing may be moved into a parallel block that enables a group already
// enabled directly in it. Whether a statement may be moved takes the
// block's enables, so a pattern matched on a statement of a parallel block
// acts for the whole block: the first statement of the block that the
// pattern could move moves every statement of that block that may be, in
// block order, and the others leave it to that one. The result is that of
// moving them one by one, and a block of many statements that may not move
// costs one gathering of its enables rather than one per statement.
//
//===----------------------------------------------------------------------===//

/// Whether enables directly in a block of this kind must name distinct
/// groups.
template <typename OpTy>
static constexpr bool isParallel =
    std::is_same_v<OpTy, ParOp> || std::is_same_v<OpTy, StaticParOp>;

/// The groups enabled directly in `block`.
static llvm::DenseSet<StringAttr> getDirectEnables(Block &block) {
  llvm::DenseSet<StringAttr> names;
  for (EnableOp enable : block.getOps<EnableOp>())
    names.insert(getEnabledGroupName(enable));
  return names;
}

/// Whether a statement before `op` in its block satisfies `speaksFor`: a
/// statement that the pattern matched on `op` would consider too, and that
/// therefore acts for the block. Each statement is looked at by the next
/// such one only, so that all of them together look at the block once.
static bool hasEarlierPeer(Operation *op,
                           function_ref<bool(Operation *)> speaksFor) {
  for (Operation *prev = op->getPrevNode(); prev; prev = prev->getPrevNode())
    if (speaksFor(prev))
      return true;
  return false;
}

/// Adds to `names` the groups enabled directly in `inner`; fails, leaving
/// `names` as it was, when one of them is already there.
static bool tryAddDirectEnables(Block &inner,
                                llvm::DenseSet<StringAttr> &names) {
  SmallVector<StringAttr> added;
  for (EnableOp enable : inner.getOps<EnableOp>()) {
    StringAttr name = getEnabledGroupName(enable);
    if (!names.insert(name).second) {
      for (StringAttr done : added)
        names.erase(done);
      return false;
    }
    added.push_back(name);
  }
  return true;
}

/// Inlines the body of `op` in its place and erases it.
static void inlineBody(Operation *op, PatternRewriter &rewriter) {
  rewriter.inlineBlockBefore(&op->getRegion(0).front(), op);
  rewriter.eraseOp(op);
}

/// Inlines every operator of kind `OpTy` nested in `outer`, an operator of
/// that kind, through any number of levels: each statement moves once,
/// straight to its place in `outer`, where inlining one level at a time
/// would move the statements of a deep chain once per level.
template <typename OpTy>
static void flattenInto(OpTy outer, PatternRewriter &rewriter) {
  Block *body = design::getBodyBlock(outer);
  for (Operation *op = &body->front(); op;) {
    auto nested = dyn_cast<OpTy>(op);
    Block *nestedBody = nested ? design::getBodyBlock(nested) : nullptr;
    if (!nestedBody) {
      op = op->getNextNode();
      continue;
    }
    // Continue with the first inlined statement, which may be one to
    // inline in turn.
    Operation *first =
        nestedBody->empty() ? op->getNextNode() : &nestedBody->front();
    while (!nestedBody->empty())
      rewriter.moveOpBefore(&nestedBody->front(), nested);
    rewriter.eraseOp(nested);
    op = first;
  }
}

/// Whether the enables directly in `outer` and in the operators of its kind
/// nested in it through any number of levels name distinct groups.
template <typename OpTy> static bool enablesDistinctGroups(OpTy outer) {
  llvm::DenseSet<StringAttr> names;
  SmallVector<Block *> pending = {design::getBodyBlock(outer)};
  while (!pending.empty()) {
    Block *block = pending.pop_back_val();
    for (Operation &op : *block) {
      if (auto enable = dyn_cast<EnableOp>(op)) {
        if (!names.insert(getEnabledGroupName(enable)).second)
          return false;
      } else if (auto nested = dyn_cast<OpTy>(op)) {
        if (Block *body = design::getBodyBlock(nested))
          pending.push_back(body);
      }
    }
  }
  return true;
}

/// Inlines an operator nested directly in one of its own kind; a parallel
/// block not where that would enable a group twice directly in the outer
/// block. A sequence inlines at once the whole nest of sequences of its kind
/// that it stands in into the outermost one, and so does a parallel block
/// where no group of the nest is enabled twice.
template <typename OpTy>
static LogicalResult collapseControl(OpTy op, PatternRewriter &rewriter) {
  auto parent = dyn_cast_or_null<OpTy>(op->getParentOp());
  Block *body = design::getBodyBlock(op);
  if (!parent || !body)
    return failure();
  while (auto above = dyn_cast_or_null<OpTy>(parent->getParentOp()))
    parent = above;
  if (!design::getBodyBlock(parent))
    return failure();
  if constexpr (!isParallel<OpTy>) {
    flattenInto(parent, rewriter);
    return success();
  } else {
    if (hasEarlierPeer(op, [](Operation *prev) { return isa<OpTy>(prev); }))
      return failure();
    // Where no group is enabled twice in the whole nest, every block goes
    // into the outermost one, whichever the order of the rewrites. The
    // outermost block alone asks, so that the nest is walked once.
    if (parent == op->getParentOp() && enablesDistinctGroups(parent)) {
      flattenInto(parent, rewriter);
      return success();
    }
    parent = cast<OpTy>(op->getParentOp());
    Block *outer = design::getBodyBlock(parent);
    if (!outer)
      return failure();
    llvm::DenseSet<StringAttr> names = getDirectEnables(*outer);
    bool changed = false;
    for (OpTy inner : llvm::make_early_inc_range(outer->getOps<OpTy>())) {
      Block *innerBody = design::getBodyBlock(inner);
      if (!innerBody || !tryAddDirectEnables(*innerBody, names))
        continue;
      inlineBody(inner, rewriter);
      changed = true;
    }
    return success(changed);
  }
}

/// The one enable that `op`, a composition operator, holds; null when its
/// body holds anything else or more.
static EnableOp getUnaryEnable(Operation *op) {
  return dyn_cast_or_null<EnableOp>(
      design::getSoleStatement(design::getBodyBlock(op)));
}

/// Replaces `op` by the enable it holds.
static void replaceByEnable(Operation *op, EnableOp enable,
                            PatternRewriter &rewriter) {
  rewriter.moveOpBefore(enable, op);
  rewriter.eraseOp(op);
}

/// The enable that `op` comes to hold alone once the operators nested in it
/// have been replaced or inlined: the end of a chain of composition
/// operators that each hold one statement. Null when there is none.
static EnableOp getEventualUnaryEnable(Operation *op) {
  while (op && isCompositionOp(op))
    op = design::getSoleStatement(design::getBodyBlock(op));
  return dyn_cast_or_null<EnableOp>(op);
}

/// Replaces a composition operator that holds a single enable, inside
/// another composition operator, by that enable; inside a parallel block not
/// where that block enables the group directly already.
///
/// In a parallel block, the first statement that would come to hold one
/// enable alone replaces every such statement at once, and so a chain of
/// operators that each hold one statement: the result is that of the
/// one-by-one rewrites, without gathering the block's enables once per
/// statement.
template <typename OpTy>
struct CollapseUnaryControl : public OpRewritePattern<OpTy> {
  using OpRewritePattern<OpTy>::OpRewritePattern;

  LogicalResult matchAndRewrite(OpTy op,
                                PatternRewriter &rewriter) const override {
    Operation *parent = op->getParentOp();
    if (!parent || !isCompositionOp(parent))
      return failure();
    if (!isa<ParOp, StaticParOp>(parent)) {
      EnableOp enable = getUnaryEnable(op);
      if (!enable)
        return failure();
      replaceByEnable(op, enable, rewriter);
      return success();
    }

    Block *outer = design::getBodyBlock(parent);
    if (!outer || !getEventualUnaryEnable(op) ||
        hasEarlierPeer(op, [](Operation *prev) {
          return isCompositionOp(prev) && getEventualUnaryEnable(prev);
        }))
      return failure();
    llvm::DenseSet<StringAttr> names = getDirectEnables(*outer);
    bool changed = false;
    for (Operation &statement : llvm::make_early_inc_range(*outer)) {
      if (!isCompositionOp(&statement))
        continue;
      EnableOp inner = getEventualUnaryEnable(&statement);
      if (!inner || !names.insert(getEnabledGroupName(inner)).second)
        continue;
      replaceByEnable(&statement, inner, rewriter);
      changed = true;
    }
    return success(changed);
  }
};

/// The three patterns of a composition operator, in their fixed order.
#define NEXIL_COMPOSITION_PATTERNS(OpClass)                                    \
  void OpClass::getCanonicalizationPatterns(RewritePatternSet &patterns,       \
                                            MLIRContext *context) {            \
    patterns.add(collapseControl<OpClass>);                                    \
    patterns.add(design::emptyControl<OpClass>);                               \
    patterns.add<CollapseUnaryControl<OpClass>>(context);                      \
  }

NEXIL_COMPOSITION_PATTERNS(SeqOp)
NEXIL_COMPOSITION_PATTERNS(ParOp)
NEXIL_COMPOSITION_PATTERNS(StaticSeqOp)
NEXIL_COMPOSITION_PATTERNS(StaticParOp)

#undef NEXIL_COMPOSITION_PATTERNS
