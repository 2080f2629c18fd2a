//===- ConditionalsAndLoops.cpp - Conditionals, loops and repetitions -----===//
//
// The conditionals "nexil.if" and "nexil.static_if", the loop "nexil.while"
// and the repetitions "nexil.repeat" and "nexil.static_repeat": builders, the
// condition-group and static-body checks, and their canonicalization.
//
//===----------------------------------------------------------------------===//

#include "BodyRegions.h"
#include "ControlQueries.h"
#include "DesignLookups.h"
#include "GroupUseChecks.h"

#include "mlir/IR/Builders.h"
#include "llvm/ADT/MapVector.h"
#include "llvm/ADT/SetVector.h"
#include "llvm/ADT/SmallPtrSet.h"

using namespace mlir;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Builders
//===----------------------------------------------------------------------===//

/// Adds a region; with `withBlock`, one empty block in it.
static void addBodyRegion(OperationState &state, bool withBlock = true) {
  Region *region = state.addRegion();
  if (withBlock)
    region->push_back(new Block());
}

void IfOp::build(OpBuilder &, OperationState &state, Value cond,
                 FlatSymbolRefAttr groupName, bool elseBlock) {
  state.addOperands(cond);
  if (groupName)
    state.addAttribute(getGroupNameAttrName(state.name), groupName);
  addBodyRegion(state);
  addBodyRegion(state, elseBlock);
}

void StaticIfOp::build(OpBuilder &, OperationState &state, Value cond,
                       bool elseBlock) {
  state.addOperands(cond);
  addBodyRegion(state);
  addBodyRegion(state, elseBlock);
}

void WhileOp::build(OpBuilder &, OperationState &state, Value cond,
                    FlatSymbolRefAttr groupName) {
  state.addOperands(cond);
  if (groupName)
    state.addAttribute(getGroupNameAttrName(state.name), groupName);
  addBodyRegion(state);
}

void RepeatOp::build(OpBuilder &builder, OperationState &state,
                     uint32_t count) {
  state.addAttribute(getCountAttrName(state.name),
                     builder.getI32IntegerAttr(count));
  addBodyRegion(state);
}

void StaticRepeatOp::build(OpBuilder &builder, OperationState &state,
                           uint32_t count) {
  state.addAttribute(getCountAttrName(state.name),
                     builder.getI32IntegerAttr(count));
  addBodyRegion(state);
}

//===----------------------------------------------------------------------===//
// Verification
//===----------------------------------------------------------------------===//

/// The condition-group check of a conditional or loop: the group named by
/// `groupName`, when set, is a combinational or static group of `wires`
/// that drives `cond`. `driverHead` begins the message for a group that
/// does not drive it.
static LogicalResult verifyConditionGroup(Operation *op, Value cond,
                                          FlatSymbolRefAttr groupName,
                                          StringRef driverHead, WiresOp wires,
                                          SymbolTableCollection &tables) {
  if (!groupName)
    return success();
  StringAttr name = groupName.getAttr();
  auto group = dyn_cast_or_null<GroupInterface>(
      design::lookupGroup(wires, name, tables));
  if (!group)
    return op->emitOpError()
           << "with group '" << name.getValue() << "', which does not exist.";
  if (isa<GroupOp>(group))
    return op->emitOpError() << "with group '" << name.getValue()
                             << "', which is not a combinational group.";
  if (group.drivesPort(cond))
    return success();
  return emitError(op->getLoc())
         << driverHead << design::printInComponent(op, cond)
         << "' expected to be driven from group: '" << name.getValue()
         << "' but no driver was found.";
}

/// Fails with `message`, on the statement itself, at the first statement of
/// `block` that is not statically timed control.
static LogicalResult verifyStaticStatements(Block *block, StringRef message,
                                            WiresOp wires,
                                            SymbolTableCollection &tables) {
  if (!block)
    return success();
  for (Operation &statement : *block)
    if (!design::isStaticControl(&statement, wires, tables))
      return statement.emitOpError(message);
  return success();
}

LogicalResult
design::verifyConditionalGroupUses(Operation *op, WiresOp wires,
                                   SymbolTableCollection &tables) {
  if (auto ifOp = dyn_cast<IfOp>(op))
    return verifyConditionGroup(op, ifOp.getCond(), ifOp.getGroupNameAttr(),
                                "with conditional op: '", wires, tables);
  if (auto loop = dyn_cast<WhileOp>(op))
    return verifyConditionGroup(op, loop.getCond(), loop.getGroupNameAttr(),
                                "conditional op: '", wires, tables);
  if (isa<StaticIfOp>(op)) {
    // The else branch is examined first.
    auto conditional = cast<IfInterface>(op);
    if (failed(verifyStaticStatements(
            conditional.getElseBody(),
            "static if's else branch has non static control within it", wires,
            tables)))
      return failure();
    return verifyStaticStatements(
        conditional.getThenBody(),
        "static if's then branch has non static control within it", wires,
        tables);
  }
  if (auto repeat = dyn_cast<StaticRepeatOp>(op))
    return verifyStaticStatements(
        design::getBodyBlock(repeat),
        "static repeat has non static control within it", wires, tables);
  return success();
}

LogicalResult IfOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

LogicalResult WhileOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

LogicalResult StaticIfOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

LogicalResult StaticRepeatOp::verifySymbolUses(SymbolTableCollection &tables) {
  return design::verifyOwnGroupUses(*this, tables);
}

//===----------------------------------------------------------------------===//
// Clean-up of emptied control
//===----------------------------------------------------------------------===//
//
// Erasing a conditional, loop or repetition may leave groups and cells that
// nothing uses any more, and finding those takes a walk of the whole control
// program. So that canonicalization stays linear, the pattern matched on one
// such statement erases every statement of its component that the same
// pattern would erase, and walks the program once for all of them. The
// result is the one the patterns reach one statement at a time.
//
//===----------------------------------------------------------------------===//

/// Whether both branches of `op` are empty (an absent else branch is).
static bool hasEmptyBranches(IfInterface op) {
  Block *thenBody = op.getThenBody();
  Block *elseBody = op.getElseBody();
  return (!thenBody || thenBody->empty()) && (!elseBody || elseBody->empty());
}

/// Whether `op` is a conditional with empty branches or a loop with an empty
/// body.
static bool isEmptiedConditional(Operation *op) {
  if (auto conditional = dyn_cast<IfInterface>(op))
    return hasEmptyBranches(conditional);
  if (auto loop = dyn_cast<WhileOp>(op)) {
    Block *body = design::getBodyBlock(loop);
    return !body || body->empty();
  }
  return false;
}

/// What erased control operations may leave unused: the groups they named
/// and the operations that defined their conditions.
struct Leftovers {
  llvm::DenseSet<StringAttr> groupNames;
  llvm::SetVector<Operation *> definitions;
};

/// Erases what the control operations erased from `component` leave unused:
/// first the groups of `leftovers` that nothing in the control program names
/// any more, which frees the cell ports only their assignments read; then
/// the definitions none of whose results is used any more and which, for a
/// cell, no invocation or reference cell names. One walk of the control
/// program finds the names still used for all of them, where a symbol-use
/// query per group would walk it once each.
static void eraseLeftovers(ComponentOp component, const Leftovers &leftovers,
                           PatternRewriter &rewriter) {
  ControlOp control = component ? component.getControlOp() : ControlOp();
  if (!control)
    return;
  llvm::DenseSet<StringAttr> stillNamed;
  design::collectControlScopeReferences(control, stillNamed);

  Block *wires = design::getBodyBlock(component.getWiresOp());
  if (!leftovers.groupNames.empty() && wires) {
    for (Operation &op : llvm::make_early_inc_range(*wires)) {
      auto group = dyn_cast<GroupInterface>(op);
      StringAttr name = group ? group.symName() : StringAttr();
      if (name && leftovers.groupNames.contains(name) &&
          !stillNamed.contains(name))
        rewriter.eraseOp(&op);
    }
  }

  for (Operation *def : leftovers.definitions) {
    if (!def->use_empty())
      continue;
    auto name =
        def->getAttrOfType<StringAttr>(SymbolTable::getSymbolAttrName());
    if (!name || !stillNamed.contains(name))
      rewriter.eraseOp(def);
  }
}

/// `anchor` and the other statements of the control program around it that
/// `matches`, in walk order and none inside another: `anchor` is one of them
/// or stands inside one. Outside a component, `anchor` alone.
static SmallVector<Operation *>
collectAcrossComponent(Operation *anchor,
                       function_ref<bool(Operation *)> matches) {
  ComponentOp component = design::getEnclosingComponent(anchor);
  ControlOp control = component ? component.getControlOp() : ControlOp();
  SmallVector<Operation *> found;
  if (control)
    control->walk<WalkOrder::PreOrder>([&](Operation *op) {
      if (!matches(op))
        return WalkResult::advance();
      found.push_back(op);
      return WalkResult::skip();
    });
  llvm::SmallPtrSet<Operation *, 8> matched(found.begin(), found.end());
  for (Operation *op = anchor; op; op = op->getParentOp())
    if (matched.contains(op))
      return found;
  found.push_back(anchor);
  return found;
}

/// Erases `op`, an emptied conditional or loop, together with every other
/// one in the control program of its component, and then what only they
/// used.
static void eraseEmptiedConditionals(Operation *op, PatternRewriter &rewriter) {
  ComponentOp component = design::getEnclosingComponent(op);
  // All at once, so that one walk finds what they leave unused.
  SmallVector<Operation *> emptied =
      collectAcrossComponent(op, isEmptiedConditional);
  Leftovers leftovers;
  for (Operation *conditional : emptied) {
    if (conditional->getNumOperands() == 1)
      if (Operation *def = conditional->getOperand(0).getDefiningOp())
        leftovers.definitions.insert(def);
    FlatSymbolRefAttr groupName;
    if (auto ifOp = dyn_cast<IfOp>(conditional))
      groupName = ifOp.getGroupNameAttr();
    else if (auto loop = dyn_cast<WhileOp>(conditional))
      groupName = loop.getGroupNameAttr();
    if (groupName)
      leftovers.groupNames.insert(groupName.getAttr());
    rewriter.eraseOp(conditional);
  }
  eraseLeftovers(component, leftovers, rewriter);
}

//===----------------------------------------------------------------------===//
// Conditionals: patterns
//===----------------------------------------------------------------------===//

/// Erases a conditional of kind `IfT` whose branches are empty, with its
/// condition group and the cell of its condition when nothing else uses them.
template <typename IfT>
struct EmptyConditionalBody : public OpRewritePattern<IfT> {
  using OpRewritePattern<IfT>::OpRewritePattern;

  LogicalResult matchAndRewrite(IfT op,
                                PatternRewriter &rewriter) const override {
    if (!isEmptiedConditional(op))
      return failure();
    eraseEmptiedConditionals(op, rewriter);
    return success();
  }
};

struct EmptyIfBody : public EmptyConditionalBody<IfOp> {
  using EmptyConditionalBody::EmptyConditionalBody;
};

struct EmptyStaticIfBody : public EmptyConditionalBody<StaticIfOp> {
  using EmptyConditionalBody::EmptyConditionalBody;
};

/// The operators of kind `CompositionT` that make up both branches of `op`.
/// A branch may hold an invocation beside its operator, which runs after
/// or before all of it; moving part of the operator out of the conditional
/// would then move it past the invocation, so such branches do not count.
template <typename CompositionT>
static std::optional<std::pair<CompositionT, CompositionT>>
getBranchHeads(IfInterface op) {
  auto thenHead = dyn_cast_or_null<CompositionT>(
      design::getSoleStatement(op.getThenBody()));
  auto elseHead = dyn_cast_or_null<CompositionT>(
      design::getSoleStatement(op.getElseBody()));
  if (!thenHead || !elseHead)
    return std::nullopt;
  return std::make_pair(thenHead, elseHead);
}

/// The enables directly in the body of `par`, by group name; the first enable
/// of a name stands for it.
template <typename ParT>
static llvm::MapVector<StringAttr, EnableOp>
getAllEnableOpsInImmediateBody(ParT par) {
  llvm::MapVector<StringAttr, EnableOp> enables;
  if (Block *body = design::getBodyBlock(par))
    for (auto enable : body->getOps<EnableOp>())
      enables.insert({enable.getGroupNameAttr().getAttr(), enable});
  return enables;
}

/// The enable that ends `seq`, looking into a sequence that ends it.
template <typename SeqT>
static std::optional<EnableOp> getLastEnableOp(SeqT seq) {
  Operation *current = seq;
  while (true) {
    Block *body = design::getBodyBlock(current);
    if (!body || body->empty())
      return std::nullopt;
    Operation &last = body->back();
    if (auto enable = dyn_cast<EnableOp>(last))
      return enable;
    if (!isa<SeqOp, StaticSeqOp>(last))
      return std::nullopt;
    current = &last;
  }
}

/// Creates a `CompositionT` in place of `op` and moves `op` into it; the
/// insertion point is left at the end of its body.
template <typename CompositionT>
static CompositionT wrapIn(Operation *op, PatternRewriter &rewriter) {
  rewriter.setInsertionPoint(op);
  auto wrapper = CompositionT::create(rewriter, op->getLoc());
  Block *body = &wrapper->getRegion(0).front();
  rewriter.moveOpBefore(op, body, body->end());
  rewriter.setInsertionPointToEnd(body);
  return wrapper;
}

/// Whether `a` and `b` are the same enable but for their locations, so that
/// one can stand for both without losing an attribute of either.
static bool isSameEnable(EnableOp a, EnableOp b) {
  return OperationEquivalence::isEquivalentTo(
      a, b, OperationEquivalence::IgnoreLocations);
}

/// Moves `kept`, the else branch's enable of a pair, to the rewriter's
/// insertion point at `loc`, and erases `erased`, the then branch's. The
/// else branch's statements come last in the program, so a top-down
/// driver visits them last, and its worklist stays cheap to scan when what
/// it erases stands earlier.
static void hoistEnable(EnableOp kept, EnableOp erased, Location loc,
                        PatternRewriter &rewriter) {
  OpBuilder::InsertPoint ip = rewriter.saveInsertionPoint();
  rewriter.moveOpBefore(kept, ip.getBlock(), ip.getPoint());
  rewriter.modifyOpInPlace(kept, [&] { kept->setLoc(loc); });
  rewriter.eraseOp(erased);
}

/// Hoists the groups that the parallel blocks heading both branches enable
/// out of the conditional, into a parallel block beside it.
template <typename IfT, typename ParT>
static LogicalResult commonTailPatternWithPar(IfT op,
                                              PatternRewriter &rewriter) {
  auto heads = getBranchHeads<ParT>(op);
  if (!heads)
    return failure();
  llvm::MapVector<StringAttr, EnableOp> thenEnables =
      getAllEnableOpsInImmediateBody(heads->first);
  llvm::MapVector<StringAttr, EnableOp> elseEnables =
      getAllEnableOpsInImmediateBody(heads->second);

  SmallVector<std::pair<EnableOp, EnableOp>> common;
  for (auto [name, thenEnable] : thenEnables) {
    auto elseEnable = elseEnables.find(name);
    if (elseEnable != elseEnables.end() &&
        isSameEnable(thenEnable, elseEnable->second))
      common.push_back({thenEnable, elseEnable->second});
  }
  if (common.empty())
    return failure();

  ParT par = wrapIn<ParT>(op, rewriter);
  for (auto [thenEnable, elseEnable] : common)
    hoistEnable(elseEnable, thenEnable, par.getLoc(), rewriter);
  return success();
}

/// The enables that end a sequence, last first, the way `getLastEnableOp`
/// finds them when each is erased in turn: through the sequences that end
/// it, past those that are or become empty, up to the first statement of
/// another kind. Read one at a time, so that comparing two tails costs what
/// they share.
class TrailingEnables {
public:
  explicit TrailingEnables(Operation *seq) { pushLast(seq); }

  /// The next enable of the tail; null past its end.
  EnableOp next() {
    while (!pending.empty()) {
      Operation *current = pending.pop_back_val();
      if (!current)
        continue;
      if (auto enable = dyn_cast<EnableOp>(current)) {
        pending.push_back(current->getPrevNode());
        return enable;
      }
      if (!isa<SeqOp, StaticSeqOp>(current))
        break;
      pending.push_back(current->getPrevNode());
      pushLast(current);
    }
    pending.clear();
    return {};
  }

private:
  void pushLast(Operation *seq) {
    if (Block *body = design::getBodyBlock(seq); body && !body->empty())
      pending.push_back(&body->back());
  }

  SmallVector<Operation *> pending;
};

/// Moves the enables that end the sequences heading both branches, as far
/// as they enable the same groups in both, after the conditional: into the
/// sequence of that kind around it, or into a new one. All go in one
/// rewrite, which is what hoisting them one at a time and then inlining the
/// sequences that makes reaches.
template <typename IfT, typename SeqT>
static LogicalResult commonTailPatternWithSeq(IfT op,
                                              PatternRewriter &rewriter) {
  auto heads = getBranchHeads<SeqT>(op);
  if (!heads)
    return failure();
  TrailingEnables thenEnables(heads->first), elseEnables(heads->second);
  SmallVector<std::pair<EnableOp, EnableOp>> common;
  while (true) {
    EnableOp thenEnable = thenEnables.next();
    EnableOp elseEnable = elseEnables.next();
    if (!thenEnable || !elseEnable || !isSameEnable(thenEnable, elseEnable))
      break;
    common.push_back({thenEnable, elseEnable});
  }
  if (common.empty())
    return failure();

  if (isa_and_nonnull<SeqT>(op->getParentOp()))
    rewriter.setInsertionPointAfter(op);
  else
    wrapIn<SeqT>(op, rewriter);
  // Last first in `common`; the earliest goes first.
  for (auto [thenEnable, elseEnable] : llvm::reverse(common))
    hoistEnable(elseEnable, thenEnable, op.getLoc(), rewriter);
  return success();
}

/// Drops an else block that holds nothing: the patterns that empty a
/// branch's last statement can leave one behind, which the conditional's
/// verifier rejects. The branch is then absent, which means the same.
template <typename IfT>
static LogicalResult removeEmptyElse(IfT op, PatternRewriter &rewriter) {
  Block *elseBody = cast<IfInterface>(op.getOperation()).getElseBody();
  if (!elseBody || !elseBody->empty())
    return failure();
  rewriter.eraseBlock(elseBody);
  return success();
}

void IfOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                       MLIRContext *context) {
  patterns.add<EmptyIfBody>(context);
  patterns.add(commonTailPatternWithPar<IfOp, ParOp>);
  patterns.add(commonTailPatternWithSeq<IfOp, SeqOp>);
  patterns.add(removeEmptyElse<IfOp>);
}

void StaticIfOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                             MLIRContext *context) {
  patterns.add<EmptyStaticIfBody>(context);
  patterns.add(commonTailPatternWithPar<StaticIfOp, StaticParOp>);
  patterns.add(commonTailPatternWithSeq<StaticIfOp, StaticSeqOp>);
  patterns.add(removeEmptyElse<StaticIfOp>);
}

//===----------------------------------------------------------------------===//
// Loops and repetitions: patterns
//===----------------------------------------------------------------------===//

LogicalResult WhileOp::canonicalize(WhileOp op, PatternRewriter &rewriter) {
  if (!isEmptiedConditional(op))
    return failure();
  eraseEmptiedConditionals(op, rewriter);
  return success();
}

/// Whether `op` is a repetition that runs zero times.
static bool isZeroRepeat(Operation *op) {
  if (auto repeat = dyn_cast<RepeatOp>(op))
    return repeat.getCount() == 0;
  if (auto repeat = dyn_cast<StaticRepeatOp>(op))
    return repeat.getCount() == 0;
  return false;
}

/// Whether `op` holds an enable or an invocation.
static bool holdsActivity(Operation *op) {
  return op
      ->walk([](Operation *nested) {
        return isa<EnableOp, InvokeOp>(nested) ? WalkResult::interrupt()
                                               : WalkResult::advance();
      })
      .wasInterrupted();
}

/// Erases a repetition that runs zero times with everything in its body and
/// the groups that only its body named, together with every other such
/// repetition of the component; but where their enables are all the
/// component does, the last of them that holds an enable or invocation
/// stays, so that the component still passes its verifier, and nothing
/// happens when it is the only one. The one that stays is the one that
/// erasing them one at a time leaves in program order.
template <typename RepeatT>
static LogicalResult zeroRepeat(RepeatT op, PatternRewriter &rewriter) {
  if (!isZeroRepeat(op))
    return failure();
  // All at once, so that one walk finds what they leave unused.
  SmallVector<Operation *> repeats = collectAcrossComponent(op, isZeroRepeat);
  ComponentOp component = design::getEnclosingComponent(op);
  if (component && !design::doesSomething(component, repeats)) {
    auto kept = llvm::find_if(llvm::reverse(repeats), holdsActivity);
    if (repeats.size() == 1 || kept == llvm::reverse(repeats).end())
      return failure();
    repeats.erase(std::next(kept).base());
  }

  Leftovers leftovers;
  for (Operation *repeat : repeats) {
    design::collectAllNestedReferences(repeat, leftovers.groupNames);
    rewriter.eraseOp(repeat);
  }
  eraseLeftovers(component, leftovers, rewriter);
  return success();
}

void RepeatOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                           MLIRContext *) {
  patterns.add(design::emptyControl<RepeatOp>);
  patterns.add(zeroRepeat<RepeatOp>);
}

void StaticRepeatOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                                 MLIRContext *) {
  patterns.add(design::emptyControl<StaticRepeatOp>);
  patterns.add(zeroRepeat<StaticRepeatOp>);
}
