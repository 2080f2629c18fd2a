//===- ControlCanonicalization.cpp - Patterns of the control program ------===//
//
// The canonicalization patterns of the composition operators, conditionals,
// loops and repetitions, and the getCanonicalizationPatterns hooks that
// register them.
//
// The rewrites of a composition operator's statements are rooted at the
// statement they replace: MLIR's greedy driver queues every ancestor of an
// operation that changes, so a pattern rooted at the enclosing block and
// reading it would read a block of many statements again each time one of
// them changes inside.
//
//===----------------------------------------------------------------------===//

#include "BodyRegions.h"
#include "ControlQueries.h"
#include "DesignLookups.h"

#include "mlir/IR/PatternMatch.h"
#include "llvm/ADT/MapVector.h"
#include "llvm/ADT/SetVector.h"
#include "llvm/ADT/SmallPtrSet.h"

#include <deque>

using namespace mlir;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Shared pieces
//===----------------------------------------------------------------------===//

/// The two sequence kinds, whose statements run one after another.
static bool isSequence(Operation *op) { return isa<SeqOp, StaticSeqOp>(op); }

/// The enables directly in `block` by group name, in block order; the first
/// enable of a name stands for it. Empty for a null `block`.
static llvm::MapVector<StringAttr, EnableOp> getDirectEnables(Block *block) {
  llvm::MapVector<StringAttr, EnableOp> enables;
  if (block)
    for (EnableOp enable : block->getOps<EnableOp>())
      enables.insert({design::getEnabledGroupName(enable), enable});
  return enables;
}

/// The one enable that `op` holds; null when its body holds anything else
/// or more.
static EnableOp getSoleEnable(Operation *op) {
  return dyn_cast_or_null<EnableOp>(
      design::getSoleStatement(design::getBodyBlock(op)));
}

/// The enable that `op` comes to hold alone once the composition operators
/// nested in it have been replaced by theirs: the end of a chain of
/// composition operators that each hold one statement. Null when there is
/// none.
static EnableOp getEventualSoleEnable(Operation *op) {
  while (op && design::isCompositionOp(op))
    op = design::getSoleStatement(design::getBodyBlock(op));
  return dyn_cast_or_null<EnableOp>(op);
}

/// Moves the statements of `op` to just before it and erases it.
static void inlineBody(Operation *op, PatternRewriter &rewriter) {
  rewriter.inlineBlockBefore(&op->getRegion(0).front(), op);
  rewriter.eraseOp(op);
}

/// Replaces `op` by `enable`, which it holds.
static void replaceByEnable(Operation *op, EnableOp enable,
                            PatternRewriter &rewriter) {
  rewriter.moveOpBefore(enable, op);
  rewriter.eraseOp(op);
}

//===----------------------------------------------------------------------===//
// Composition operators
//===----------------------------------------------------------------------===//

/// Inlines every sequence of kind `SeqT` nested in `outer`, one of that
/// kind, through any number of levels; each statement moves once, straight
/// to its place in `outer`.
template <typename SeqT>
static void flattenInto(SeqT outer, PatternRewriter &rewriter) {
  Block *body = design::getBodyBlock(outer);
  for (Operation *op = body && !body->empty() ? &body->front() : nullptr; op;) {
    auto nested = dyn_cast<SeqT>(op);
    Block *nestedBody = nested ? design::getBodyBlock(nested) : nullptr;
    if (!nestedBody) {
      op = op->getNextNode();
      continue;
    }
    // Go on with the first inlined statement, which may be a sequence too.
    Operation *first =
        nestedBody->empty() ? op->getNextNode() : &nestedBody->front();
    inlineBody(nested, rewriter);
    op = first;
  }
}

/// Inlines a sequence nested in a sequence of its own kind, together with
/// every other one in the same nest, into the outermost sequence of the nest:
///
///   seq { enable @A  seq { enable @B  seq { enable @C } } }
///   =>  seq { enable @A  enable @B  enable @C }
///
/// A sequence runs its statements in order, and so does the nested one in
/// its place, so the order of all of them is kept.
template <typename SeqT>
struct InlineNestedSequence : public OpRewritePattern<SeqT> {
  InlineNestedSequence(MLIRContext *context) : OpRewritePattern<SeqT>(context) {
    this->setDebugName("InlineNestedSequence");
  }

  LogicalResult matchAndRewrite(SeqT op,
                                PatternRewriter &rewriter) const override {
    auto outermost = dyn_cast_or_null<SeqT>(op->getParentOp());
    if (!outermost || !design::getBodyBlock(op))
      return failure();
    while (auto above = dyn_cast_or_null<SeqT>(outermost->getParentOp()))
      outermost = above;
    flattenInto(outermost, rewriter);
    return success();
  }
};

/// Whether `op`, a statement of a parallel block of kind `ParT`, may bring
/// statements into it: a parallel block of that kind, or a composition
/// operator that comes to hold one enable alone.
template <typename ParT> static bool mayMergeInto(Operation *op) {
  return isa<ParT>(op) ||
         (design::isCompositionOp(op) && getEventualSoleEnable(op));
}

/// Adds to `names` the groups enabled directly in `block` unless one of them
/// is there already.
static bool tryAddEnables(Block *block, llvm::DenseSet<StringAttr> &names) {
  llvm::MapVector<StringAttr, EnableOp> enables = getDirectEnables(block);
  if (llvm::any_of(enables,
                   [&](auto &entry) { return names.contains(entry.first); }))
    return false;
  for (auto &entry : enables)
    names.insert(entry.first);
  return true;
}

/// Moves into `par` the statements of the parallel blocks of its kind nested
/// in it and the enable that each other composition operator in it comes to
/// hold alone, as long as no group is then enabled twice directly in it. The
/// statements are taken in block order, and what an inlined block held after
/// them, as one rewrite at a time in that order would take them.
template <typename ParT>
static LogicalResult mergeIntoParallel(ParT par, PatternRewriter &rewriter) {
  Block *body = design::getBodyBlock(par);
  if (!body)
    return failure();
  llvm::DenseSet<StringAttr> names;
  for (auto &entry : getDirectEnables(body))
    names.insert(entry.first);
  std::deque<Operation *> pending;
  for (Operation &statement : *body)
    pending.push_back(&statement);

  bool changed = false;
  while (!pending.empty()) {
    Operation *statement = pending.front();
    pending.pop_front();
    if (auto nested = dyn_cast<ParT>(statement)) {
      Block *nestedBody = design::getBodyBlock(nested);
      if (nestedBody && tryAddEnables(nestedBody, names)) {
        for (Operation &inner : *nestedBody)
          pending.push_back(&inner);
        inlineBody(nested, rewriter);
        changed = true;
        continue;
      }
    }
    EnableOp enable = design::isCompositionOp(statement)
                          ? getEventualSoleEnable(statement)
                          : EnableOp();
    if (enable && names.insert(design::getEnabledGroupName(enable)).second) {
      replaceByEnable(statement, enable, rewriter);
      changed = true;
    }
  }
  return success(changed);
}

/// Runs `mergeIntoParallel` on the parallel block that `op` stands in, when
/// `op` is the first statement of that block that may bring statements into
/// it. Whether one may depends on every enable of the block, so the first
/// such statement acts for all of them and the others leave it to that one:
/// the block is read once, not once per statement that may not move.
///
/// This is rooted at the statement rather than at the block: the driver
/// queues a block again after any change beneath it, and a block of many
/// conditionals whose branches are rewritten one by one would be read once
/// per rewrite.
static LogicalResult mergeIntoParent(Operation *op, PatternRewriter &rewriter) {
  auto act = [&](auto par) -> LogicalResult {
    using ParT = decltype(par);
    if (!mayMergeInto<ParT>(op))
      return failure();
    for (Operation *prev = op->getPrevNode(); prev; prev = prev->getPrevNode())
      if (mayMergeInto<ParT>(prev))
        return failure();
    return mergeIntoParallel(par, rewriter);
  };
  Operation *parent = op->getParentOp();
  if (auto par = dyn_cast_or_null<ParOp>(parent))
    return act(par);
  if (auto par = dyn_cast_or_null<StaticParOp>(parent))
    return act(par);
  return failure();
}

/// Inlines a parallel block nested in one of its own kind, unless that
/// would enable a group twice directly in the outer block:
///
///   par { enable @A  par { enable @B  enable @C }  par { enable @A } }
///   =>  par { enable @A  enable @B  enable @C  par { enable @A } }
///
/// The statements of a parallel block run side by side, whether in it or in
/// a parallel block in it, and the verifier's rule that a block enables a
/// group only once is kept. See `mergeIntoParent` for which statement acts.
template <typename ParT>
struct InlineNestedParallel : public OpRewritePattern<ParT> {
  InlineNestedParallel(MLIRContext *context) : OpRewritePattern<ParT>(context) {
    this->setDebugName("InlineNestedParallel");
  }

  LogicalResult matchAndRewrite(ParT op,
                                PatternRewriter &rewriter) const override {
    if (!isa_and_nonnull<ParT>(op->getParentOp()))
      return failure();
    return mergeIntoParent(op, rewriter);
  }
};

/// Replaces a composition operator that holds one enable, inside another,
/// by that enable; inside a parallel block, not where that block enables the
/// group directly already, and also where the enable ends a chain of
/// operators that each hold one statement:
///
///   seq { enable @A  par { enable @B } }  =>  seq { enable @A  enable @B }
///   par { enable @A  seq { seq { enable @B } }  seq { enable @A } }
///   =>  par { enable @A  enable @B  seq { enable @A } }
///
/// One statement runs the same alone, in a sequence or in a parallel block.
template <typename OpTy>
struct CollapseUnaryControl : public OpRewritePattern<OpTy> {
  CollapseUnaryControl(MLIRContext *context) : OpRewritePattern<OpTy>(context) {
    this->setDebugName("CollapseUnaryControl");
  }

  LogicalResult matchAndRewrite(OpTy op,
                                PatternRewriter &rewriter) const override {
    Operation *parent = op->getParentOp();
    if (!parent || !design::isCompositionOp(parent))
      return failure();
    if (isSequence(parent)) {
      EnableOp enable = getSoleEnable(op);
      if (!enable)
        return failure();
      replaceByEnable(op, enable, rewriter);
      return success();
    }
    // A parallel block in one of its kind is `InlineNestedParallel`'s.
    if (parent->getName() == op->getName())
      return failure();
    return mergeIntoParent(op, rewriter);
  }
};

/// Erases a control operation whose body is empty:
///
///   seq { par { }  enable @A }  =>  seq { enable @A }
///
/// It runs nothing.
template <typename OpTy>
struct EraseEmptyControl : public OpRewritePattern<OpTy> {
  EraseEmptyControl(MLIRContext *context) : OpRewritePattern<OpTy>(context) {
    this->setDebugName("EraseEmptyControl");
  }

  LogicalResult matchAndRewrite(OpTy op,
                                PatternRewriter &rewriter) const override {
    Region &region = op->getRegion(0);
    if (region.empty() || !region.front().empty())
      return failure();
    rewriter.eraseOp(op);
    return success();
  }
};

void SeqOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                        MLIRContext *context) {
  patterns.add<InlineNestedSequence<SeqOp>, EraseEmptyControl<SeqOp>,
               CollapseUnaryControl<SeqOp>>(context);
}

void StaticSeqOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                              MLIRContext *context) {
  patterns
      .add<InlineNestedSequence<StaticSeqOp>, EraseEmptyControl<StaticSeqOp>,
           CollapseUnaryControl<StaticSeqOp>>(context);
}

void ParOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                        MLIRContext *context) {
  patterns.add<InlineNestedParallel<ParOp>, EraseEmptyControl<ParOp>,
               CollapseUnaryControl<ParOp>>(context);
}

void StaticParOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                              MLIRContext *context) {
  patterns
      .add<InlineNestedParallel<StaticParOp>, EraseEmptyControl<StaticParOp>,
           CollapseUnaryControl<StaticParOp>>(context);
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
// Conditionals
//===----------------------------------------------------------------------===//

/// Erases every conditional of the component whose branches are empty, with
/// the condition groups and condition cells that nothing else uses:
///
///   %lt... = nexil.std_lt @lt ...   nexil.comb_group @cond { ... }
///   seq { if %lt.out with @cond { }  enable @A }
///   =>  seq { enable @A }           (and @cond and @lt are gone)
///
/// A conditional with nothing in its branches does nothing, and a condition
/// group or cell that no one else uses has no effect either.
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

/// The operators of kind `CompositionT` that are each branch's sole
/// statement. A branch may hold an invocation beside its operator, which
/// runs after or before all of it; moving part of the operator out of the
/// conditional would then move it past the invocation, so such branches do
/// not count.
template <typename CompositionT>
static std::optional<std::pair<CompositionT, CompositionT>>
getSoleBranchOperators(IfInterface op) {
  auto thenOp = dyn_cast_or_null<CompositionT>(
      design::getSoleStatement(op.getThenBody()));
  auto elseOp = dyn_cast_or_null<CompositionT>(
      design::getSoleStatement(op.getElseBody()));
  if (!thenOp || !elseOp)
    return std::nullopt;
  return std::make_pair(thenOp, elseOp);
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
/// insertion point at `loc`, and erases `erased`, the then branch's.
static void hoistEnable(EnableOp kept, EnableOp erased, Location loc,
                        PatternRewriter &rewriter) {
  OpBuilder::InsertPoint ip = rewriter.saveInsertionPoint();
  rewriter.moveOpBefore(kept, ip.getBlock(), ip.getPoint());
  rewriter.modifyOpInPlace(kept, [&] { kept->setLoc(loc); });
  rewriter.eraseOp(erased);
}

/// Hoists the set of enables that the parallel blocks making up both
/// branches have in common out of the conditional, into a parallel block
/// beside it:
///
///   if %c { par { enable @A  enable @B } }
///   else  { par { enable @B  enable @C } }
///   =>  par { if %c { par { enable @A } } else { par { enable @C } }
///             enable @B }
///
/// Either branch runs @B in parallel with the rest of it, so running @B in
/// parallel with the conditional does the same.
template <typename IfT, typename ParT>
struct HoistSharedParallelEnables : public OpRewritePattern<IfT> {
  HoistSharedParallelEnables(MLIRContext *context)
      : OpRewritePattern<IfT>(context) {
    this->setDebugName("HoistSharedParallelEnables");
  }

  LogicalResult matchAndRewrite(IfT op,
                                PatternRewriter &rewriter) const override {
    auto branches = getSoleBranchOperators<ParT>(op);
    if (!branches)
      return failure();
    llvm::MapVector<StringAttr, EnableOp> thenEnables =
        getDirectEnables(design::getBodyBlock(branches->first));
    llvm::MapVector<StringAttr, EnableOp> elseEnables =
        getDirectEnables(design::getBodyBlock(branches->second));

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
};

/// The enables that end a sequence, last first, as far as each would be the
/// last enable once those after it were gone: through the sequences that end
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
      if (!isSequence(current))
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

/// Moves the enables that end the sequences making up both branches, as far
/// as they are the same in both, after the conditional: into the sequence of
/// that kind around it, or into a new one:
///
///   if %c { seq { enable @X  enable @A } }
///   else  { seq { enable @Y  enable @A } }
///   =>  seq { if %c { seq { enable @X } } else { seq { enable @Y } }
///             enable @A }
///
/// Either branch runs @A last, so running it after the conditional does the
/// same.
template <typename IfT, typename SeqT>
struct HoistSharedTrailingEnables : public OpRewritePattern<IfT> {
  HoistSharedTrailingEnables(MLIRContext *context)
      : OpRewritePattern<IfT>(context) {
    this->setDebugName("HoistSharedTrailingEnables");
  }

  LogicalResult matchAndRewrite(IfT op,
                                PatternRewriter &rewriter) const override {
    auto branches = getSoleBranchOperators<SeqT>(op);
    if (!branches)
      return failure();
    TrailingEnables thenEnables(branches->first), elseEnables(branches->second);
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
};

/// Drops an else block that holds nothing, which the patterns that empty a
/// branch can leave behind and the conditional's verifier rejects:
///
///   if %c { enable @A } else { }  =>  if %c { enable @A }
///
/// An absent else branch does nothing, as the empty one did.
template <typename IfT> struct RemoveEmptyElse : public OpRewritePattern<IfT> {
  RemoveEmptyElse(MLIRContext *context) : OpRewritePattern<IfT>(context) {
    this->setDebugName("RemoveEmptyElse");
  }

  LogicalResult matchAndRewrite(IfT op,
                                PatternRewriter &rewriter) const override {
    Block *elseBody = cast<IfInterface>(op.getOperation()).getElseBody();
    if (!elseBody || !elseBody->empty())
      return failure();
    rewriter.eraseBlock(elseBody);
    return success();
  }
};

void IfOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                       MLIRContext *context) {
  patterns.add<EmptyIfBody, HoistSharedParallelEnables<IfOp, ParOp>,
               HoistSharedTrailingEnables<IfOp, SeqOp>, RemoveEmptyElse<IfOp>>(
      context);
}

void StaticIfOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                             MLIRContext *context) {
  patterns.add<EmptyStaticIfBody,
               HoistSharedParallelEnables<StaticIfOp, StaticParOp>,
               HoistSharedTrailingEnables<StaticIfOp, StaticSeqOp>,
               RemoveEmptyElse<StaticIfOp>>(context);
}

//===----------------------------------------------------------------------===//
// Loops and repetitions
//===----------------------------------------------------------------------===//

/// Erases every loop of the component whose body is empty, with the
/// condition groups and condition cells that nothing else uses, as
/// `EmptyIfBody` does for conditionals:
///
///   seq { while %lt.out with @cond { }  enable @A }  =>  seq { enable @A }
///
/// A loop with nothing in its body does nothing.
struct EmptyWhileBody : public EmptyConditionalBody<WhileOp> {
  using EmptyConditionalBody::EmptyConditionalBody;
};

void WhileOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                          MLIRContext *context) {
  patterns.add<EmptyWhileBody>(context);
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

/// Erases every repetition of the component that runs zero times, with
/// everything in its body and the groups that only those bodies named:
///
///   seq { repeat 0 { enable @A }  enable @B }  =>  seq { enable @B }
///   (and @A is gone when nothing else enables it)
///
/// A body run zero times does nothing. Where the enables of those bodies
/// are all the component does, the last of them that holds an enable or
/// invocation stays, so that the component still passes its verifier, and
/// nothing happens when it is the only one; the one that stays is the one
/// that erasing them one at a time leaves in program order.
template <typename RepeatT>
struct EraseZeroRepeats : public OpRewritePattern<RepeatT> {
  EraseZeroRepeats(MLIRContext *context) : OpRewritePattern<RepeatT>(context) {
    this->setDebugName("EraseZeroRepeats");
  }

  LogicalResult matchAndRewrite(RepeatT op,
                                PatternRewriter &rewriter) const override {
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
};

void RepeatOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                           MLIRContext *context) {
  patterns.add<EraseEmptyControl<RepeatOp>, EraseZeroRepeats<RepeatOp>>(
      context);
}

void StaticRepeatOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                                 MLIRContext *context) {
  patterns
      .add<EraseEmptyControl<StaticRepeatOp>, EraseZeroRepeats<StaticRepeatOp>>(
          context);
}
