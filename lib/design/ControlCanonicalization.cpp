//===- ControlCanonicalization.cpp - Patterns of the control program ------===//
//
// The canonicalization patterns of the composition operators, conditionals,
// loops and repetitions, and the getCanonicalizationPatterns hooks that
// register them.
//
// MLIR's greedy driver visits an operation again, with its ancestors, when
// it is inserted, moved or modified, but on an erasure it visits only the
// operations that defined the erased one's operands. So every statement is
// erased through `eraseStatement`, which leaves the parent valid (an else
// block that empties goes with its last statement) and marks it modified;
// and a rewrite that empties a statement takes every enclosing statement
// that it empties along, so a nest is done in one rewrite, not one sweep a
// level. The exception is a conditional or loop left empty: erasing one
// takes a walk of the control program for what it leaves unused, so all of
// a component's go in one walk when the driver next reaches one, at the
// latest in its next sweep. A nest is thus done within three sweeps, the
// last of which finds nothing.
//
// A parallel block's rewrites depend on all of its enables, so one
// statement of the block acts for all those that a rewrite may take and the
// block is read once: the first that `CollapseUnaryControl` or
// `InlineNestedParallel` may take, and any conditional with enables to
// hoist. A rewrite that changes what a parallel block may take marks its
// first such statement modified.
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

/// The two parallel kinds, whose statements run side by side.
static bool isParallel(Operation *op) { return isa<ParOp, StaticParOp>(op); }

/// The enables directly in `block` by group name, in block order; the first
/// enable of a name stands for it. Empty for a null `block`.
static llvm::MapVector<StringAttr, EnableOp> getDirectEnables(Block *block) {
  llvm::MapVector<StringAttr, EnableOp> enables;
  if (block)
    for (EnableOp enable : block->getOps<EnableOp>())
      enables.insert({design::getEnabledGroupName(enable), enable});
  return enables;
}

/// The names of the groups enabled directly in `block`.
static llvm::DenseSet<StringAttr> getDirectNames(Block *block) {
  llvm::DenseSet<StringAttr> names;
  for (EnableOp enable : block->getOps<EnableOp>())
    names.insert(design::getEnabledGroupName(enable));
  return names;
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

/// Whether `op`, a statement of `parent`, is `CollapseUnaryControl`'s: a
/// composition operator that comes to hold one enable alone, inside another
/// composition operator. One of the same parallel kind as `parent` is
/// `InlineNestedParallel`'s.
static bool isCollapsible(Operation *op, Operation *parent) {
  if (!parent || !design::isCompositionOp(parent) ||
      !design::isCompositionOp(op))
    return false;
  if (isParallel(parent) && op->getName() == parent->getName())
    return false;
  return getEventualSoleEnable(op) != nullptr;
}

/// Whether `op` is a parallel block nested in one of its own kind.
static bool isNestedParallel(Operation *op) {
  Operation *parent = op->getParentOp();
  return isParallel(op) && parent && parent->getName() == op->getName();
}

/// Marks `op` modified, so that the driver visits it and its ancestors again.
static void revisit(Operation *op, PatternRewriter &rewriter) {
  rewriter.modifyOpInPlace(op, [] {});
}

/// Makes the driver visit again the first statement of parallel block `par`
/// that `CollapseUnaryControl` may take, which acts for the block: called
/// when another may have become one, or the block's enables have changed.
static void revisitFirstCollapsible(Operation *par, PatternRewriter &rewriter) {
  Block *body = par && isParallel(par) ? design::getBodyBlock(par) : nullptr;
  if (!body)
    return;
  for (Operation &statement : *body)
    if (isCollapsible(&statement, par))
      return revisit(&statement, rewriter);
}

/// Makes the driver visit again the first parallel block of `par`'s kind
/// in it, which acts for the nest: called when `par`'s enables have changed.
static void revisitFirstNested(Operation *par, PatternRewriter &rewriter) {
  Block *body = par && isParallel(par) ? design::getBodyBlock(par) : nullptr;
  if (!body)
    return;
  for (Operation &statement : *body) {
    Block *nested = design::getBodyBlock(&statement);
    if (statement.getName() == par->getName() && nested && !nested->empty())
      return revisit(&statement, rewriter);
  }
}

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

/// Erases `op`, a statement, and leaves its parent valid and seen again: an
/// else block that this empties goes too (a conditional without an else
/// branch does what one with an empty else branch would), and the parent is
/// marked modified, since it may now hold one statement or none. Two kinds
/// of parent are not, and wait for the driver's next sweep at the latest,
/// where one rewrite takes all of them rather than one each as they change:
/// a conditional or loop that this empties, whose erasure takes a walk of
/// the control program (the statement around it is marked instead), and a
/// statement of a parallel block, unless the erasure is `batched` with the
/// others of the component.
static void eraseStatement(Operation *op, PatternRewriter &rewriter,
                           bool batched = false) {
  Block *block = op->getBlock();
  Operation *parent = op->getParentOp();
  rewriter.eraseOp(op);
  if (!parent)
    return;
  if (auto conditional = dyn_cast<IfInterface>(parent))
    if (block->empty() && conditional.elseBodyExists() &&
        conditional.getElseBody() == block)
      rewriter.eraseBlock(block);
  // The statements around an emptied conditional or loop may do more
  // once they see that it does nothing.
  if (isEmptiedConditional(parent)) {
    parent = parent->getParentOp();
    if (!parent)
      return;
  }
  // What a statement of a parallel block may do there depends on all of the
  // block's enables, which the first statement of the block that may move
  // reads for all of them when the driver next comes to it; revisiting the
  // statement here would read the block once for each erasure, but for a
  // batch, after which the block is read once.
  if (Operation *above = parent->getParentOp();
      !batched && above && isParallel(above))
    return;
  revisit(parent, rewriter);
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

/// The statement that goes when `op`, which does nothing, goes: `op` or the
/// outermost of the statements around it that hold nothing else. A
/// composition operator or repetition that holds nothing does nothing; so
/// does, with `throughConditionals`, a loop that holds nothing and a
/// conditional whose other branch is empty or absent, which also leave
/// their condition group and cell to clean up.
static Operation *getOutermostEmptied(Operation *op, bool throughConditionals) {
  while (Operation *parent = op->getParentOp()) {
    if (&op->getBlock()->front() != &op->getBlock()->back())
      break;
    if (design::isCompositionOp(parent) ||
        isa<RepeatOp, StaticRepeatOp>(parent)) {
      op = parent;
      continue;
    }
    if (!throughConditionals)
      break;
    if (isa<WhileOp>(parent)) {
      op = parent;
      continue;
    }
    auto conditional = dyn_cast<IfInterface>(parent);
    if (!conditional)
      break;
    Block *other = op->getBlock() == conditional.getThenBody()
                       ? conditional.getElseBody()
                       : conditional.getThenBody();
    if (other && !other->empty())
      break;
    op = parent;
  }
  return op;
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
    // An empty one is `EraseEmptyControl`'s.
    if (!nestedBody || nestedBody->empty()) {
      op = op->getNextNode();
      continue;
    }
    // Go on with the first inlined statement, which may be a sequence too.
    Operation *first = &nestedBody->front();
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
    Block *body = design::getBodyBlock(op);
    if (!outermost || !body || body->empty())
      return failure();
    while (auto above = dyn_cast_or_null<SeqT>(outermost->getParentOp()))
      outermost = above;
    flattenInto(outermost, rewriter);
    return success();
  }
};

/// Whether `op` is the first statement of its block that `matches`; the
/// search stops at the nearest earlier one.
static bool isFirstOfBlock(Operation *op,
                           function_ref<bool(Operation *)> matches) {
  for (Operation *prev = op->getPrevNode(); prev; prev = prev->getPrevNode())
    if (matches(prev))
      return false;
  return true;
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

/// Inlines into `root`, a parallel block of kind `ParT`, the parallel blocks
/// of its kind nested in it, as long as no group is then enabled twice
/// directly in it; the statements are taken in block order, then what each
/// inlined block held. A nested block that stays takes in those nested in it
/// the same way, so each statement moves once, straight to its place.
template <typename ParT>
static LogicalResult inlineNestedParallels(ParT root,
                                           PatternRewriter &rewriter) {
  SmallVector<Operation *> targets = {root};
  bool changedAny = false;
  while (!targets.empty()) {
    Operation *target = targets.pop_back_val();
    Block *body = design::getBodyBlock(target);
    if (!body)
      continue;
    llvm::DenseSet<StringAttr> names = getDirectNames(body);
    std::deque<Operation *> pending;
    for (Operation &statement : *body)
      pending.push_back(&statement);
    bool changed = false;
    while (!pending.empty()) {
      auto nested = dyn_cast<ParT>(pending.front());
      pending.pop_front();
      Block *nestedBody = nested ? design::getBodyBlock(nested) : nullptr;
      // An empty one is `EraseEmptyControl`'s.
      if (!nestedBody || nestedBody->empty())
        continue;
      if (!tryAddEnables(nestedBody, names)) {
        targets.push_back(nested);
        continue;
      }
      for (Operation &inner : *nestedBody)
        pending.push_back(&inner);
      inlineBody(nested, rewriter);
      changed = true;
    }
    if (changed)
      revisitFirstCollapsible(target, rewriter);
    changedAny |= changed;
  }
  return success(changedAny);
}

/// Inlines a parallel block nested in one of its own kind, unless that
/// would enable a group twice directly in the outer block:
///
///   par { enable @A  par { enable @B  enable @C }  par { enable @A } }
///   =>  par { enable @A  enable @B  enable @C  par { enable @A } }
///
/// The statements of a parallel block run side by side, whether in it or in
/// a parallel block in it, and the verifier's rule that a block enables a
/// group only once is kept. The whole nest of blocks of the kind is done at
/// once, from its outermost block, by the block that comes first at each
/// level on the way down to it; the others leave it to that one.
template <typename ParT>
struct InlineNestedParallel : public OpRewritePattern<ParT> {
  InlineNestedParallel(MLIRContext *context) : OpRewritePattern<ParT>(context) {
    this->setDebugName("InlineNestedParallel");
  }

  LogicalResult matchAndRewrite(ParT op,
                                PatternRewriter &rewriter) const override {
    // An empty one is `EraseEmptyControl`'s.
    auto isOwnKind = [](Operation *statement) {
      Block *body = design::getBodyBlock(statement);
      return isa<ParT>(statement) && body && !body->empty();
    };
    if (!isOwnKind(op))
      return failure();
    Operation *outermost = op;
    while (isNestedParallel(outermost)) {
      if (!isFirstOfBlock(outermost, isOwnKind))
        return failure();
      outermost = outermost->getParentOp();
    }
    if (outermost == op.getOperation())
      return failure();
    return inlineNestedParallels(cast<ParT>(outermost), rewriter);
  }
};

/// Replaces a composition operator that holds one enable, inside another,
/// by that enable; inside a parallel block, not where that block enables the
/// group directly already. The enable may end a chain of operators that
/// each hold one statement:
///
///   seq { enable @A  par { seq { enable @B } } }
///   =>  seq { enable @A  enable @B }
///   par { enable @A  seq { seq { enable @B } }  seq { enable @A } }
///   =>  par { enable @A  enable @B  seq { enable @A } }
///
/// One statement runs the same alone, in a sequence or in a parallel block.
/// In a parallel block the first operator that may be replaced acts for all
/// of them, so the block's enables are read once.
template <typename OpTy>
struct CollapseUnaryControl : public OpRewritePattern<OpTy> {
  CollapseUnaryControl(MLIRContext *context) : OpRewritePattern<OpTy>(context) {
    this->setDebugName("CollapseUnaryControl");
  }

  LogicalResult matchAndRewrite(OpTy op,
                                PatternRewriter &rewriter) const override {
    Operation *parent = op->getParentOp();
    if (!isCollapsible(op, parent))
      return failure();
    if (isSequence(parent)) {
      replaceByEnable(op, getEventualSoleEnable(op), rewriter);
      return success();
    }
    auto isCandidate = [&](Operation *statement) {
      return isCollapsible(statement, parent);
    };
    if (!isFirstOfBlock(op, isCandidate))
      return failure();
    llvm::DenseSet<StringAttr> names =
        getDirectNames(design::getBodyBlock(parent));
    bool changed = false;
    for (Operation *statement = op; statement;) {
      Operation *next = statement->getNextNode();
      if (isCandidate(statement)) {
        EnableOp enable = getEventualSoleEnable(statement);
        if (names.insert(design::getEnabledGroupName(enable)).second) {
          replaceByEnable(statement, enable, rewriter);
          changed = true;
        }
      }
      statement = next;
    }
    return success(changed);
  }
};

/// Erases a composition operator or repetition whose body is empty, and the
/// statements around it that then hold nothing:
///
///   seq { repeat 2 { par { } }  enable @A }  =>  seq { enable @A }
///
/// It runs nothing.
template <typename OpTy>
struct EraseEmptyControl : public OpRewritePattern<OpTy> {
  EraseEmptyControl(MLIRContext *context) : OpRewritePattern<OpTy>(context) {
    this->setDebugName("EraseEmptyControl");
  }

  LogicalResult matchAndRewrite(OpTy op,
                                PatternRewriter &rewriter) const override {
    Block *body = design::getBodyBlock(op);
    if (!body || !body->empty())
      return failure();
    eraseStatement(getOutermostEmptied(op, /*throughConditionals=*/false),
                   rewriter);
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

/// Whether `op` does nothing and waits for `EmptyIfBody` or `EmptyWhileBody`
/// to go: an emptied conditional or loop, or a statement that holds one
/// alone through statements that each hold one statement.
static bool doesNothing(Operation *op) {
  while (op && !isEmptiedConditional(op)) {
    auto conditional = dyn_cast<IfInterface>(op);
    if (!design::isControlFlowStatement(op) ||
        (conditional && conditional.elseBodyExists()))
      return false;
    op = design::getSoleStatement(design::getBodyBlock(op));
  }
  return op != nullptr;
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

/// Records in `leftovers` what `op`, when it is a conditional or loop that
/// goes, may leave unused: its condition group and what defines its
/// condition.
static void noteCondition(Operation *op, Leftovers &leftovers) {
  if (!isa<IfInterface, WhileOp>(op))
    return;
  if (op->getNumOperands() == 1)
    if (Operation *def = op->getOperand(0).getDefiningOp())
      leftovers.definitions.insert(def);
  FlatSymbolRefAttr groupName;
  if (auto ifOp = dyn_cast<IfOp>(op))
    groupName = ifOp.getGroupNameAttr();
  else if (auto loop = dyn_cast<WhileOp>(op))
    groupName = loop.getGroupNameAttr();
  if (groupName)
    leftovers.groupNames.insert(groupName.getAttr());
}

/// Erases `statements`, which do nothing, each with the statements around it
/// that then hold nothing (conditionals and loops among them), and then what
/// all of them leave unused, with one walk of the control program.
static void eraseAll(ComponentOp component, ArrayRef<Operation *> statements,
                     Leftovers &leftovers, PatternRewriter &rewriter) {
  for (Operation *op : statements) {
    Operation *outermost =
        getOutermostEmptied(op, /*throughConditionals=*/true);
    for (Operation *gone = op;; gone = gone->getParentOp()) {
      noteCondition(gone, leftovers);
      if (gone == outermost)
        break;
    }
    eraseStatement(outermost, rewriter, /*batched=*/true);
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
  EmptyConditionalBody(MLIRContext *context, StringRef name)
      : OpRewritePattern<IfT>(context) {
    this->setDebugName(name);
  }

  LogicalResult matchAndRewrite(IfT op,
                                PatternRewriter &rewriter) const override {
    if (!isEmptiedConditional(op))
      return failure();
    // All at once, so that one walk finds what they leave unused.
    Leftovers leftovers;
    eraseAll(design::getEnclosingComponent(op),
             collectAcrossComponent(op, isEmptiedConditional), leftovers,
             rewriter);
    return success();
  }
};

struct EmptyIfBody : public EmptyConditionalBody<IfOp> {
  EmptyIfBody(MLIRContext *context)
      : EmptyConditionalBody(context, "EmptyIfBody") {}
};

struct EmptyStaticIfBody : public EmptyConditionalBody<StaticIfOp> {
  EmptyStaticIfBody(MLIRContext *context)
      : EmptyConditionalBody(context, "EmptyStaticIfBody") {}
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

/// Whether `op` holds nothing but composition operators that hold nothing.
static bool isHollow(Operation *op) {
  Block *body = design::getBodyBlock(op);
  return !body || llvm::all_of(*body, [](Operation &statement) {
    return design::isCompositionOp(&statement) && isHollow(&statement);
  });
}

/// What a hoist out of the conditional `op` leaves for the conditional:
/// where the hoisted enables go, and what becomes of the conditional and its
/// branch operators. A conditional that the hoist empties stays where it
/// is, as it does nothing, and is left to `EmptyIfBody`, which erases every
/// one of the component in one walk; any other is moved into the new
/// operator, so that what was hoisted runs with it as it ran in its
/// branches.
template <typename CompositionT> class Hoist {
public:
  /// Sets the insertion point for the hoisted enables: after `op` when
  /// `intoParent`, else in a new `CompositionT` beside it.
  Hoist(Operation *op, bool intoParent, PatternRewriter &rewriter)
      : op(op), rewriter(rewriter) {
    rewriter.setInsertionPointAfter(op);
    if (intoParent)
      return;
    wrapper = CompositionT::create(rewriter, op->getLoc());
    rewriter.setInsertionPointToEnd(&wrapper->getRegion(0).front());
  }

  /// Erases the branch operators `branches` where the hoist emptied them,
  /// and those nested in them in `emptied`, and lets the driver see again
  /// what the hoist may have freed.
  template <typename BranchT>
  void finish(std::pair<BranchT, BranchT> branches,
              ArrayRef<Operation *> emptied) {
    if (isHollow(branches.first) && isHollow(branches.second)) {
      // Both at once: the conditional is left emptied, not half done, and
      // stays unvisited for `EmptyIfBody`.
      rewriter.eraseOp(branches.first);
      eraseStatement(branches.second, rewriter);
      return;
    }
    for (Operation *seq : llvm::reverse(emptied))
      if (Block *body = design::getBodyBlock(seq); body && body->empty())
        eraseStatement(seq, rewriter);
    for (Operation *branch : {branches.first, branches.second}) {
      if (isHollow(branch)) {
        eraseStatement(branch, rewriter);
        continue;
      }
      // Fewer enables: what the block refused may now move into it.
      revisitFirstCollapsible(branch, rewriter);
      revisitFirstNested(branch, rewriter);
    }
    if (wrapper) {
      Block *body = &wrapper->getRegion(0).front();
      rewriter.moveOpBefore(op, body, body->begin());
    }
  }

private:
  Operation *op;
  PatternRewriter &rewriter;
  CompositionT wrapper;
};

/// The pairs of enables, the then branch's first, that the parallel blocks
/// making up both branches of `op` have in common; none when the branches
/// are not such blocks.
template <typename ParT>
static SmallVector<std::pair<EnableOp, EnableOp>>
getSharedParallelEnables(IfInterface op) {
  SmallVector<std::pair<EnableOp, EnableOp>> common;
  auto branches = getSoleBranchOperators<ParT>(op);
  if (!branches)
    return common;
  llvm::MapVector<StringAttr, EnableOp> thenEnables =
      getDirectEnables(design::getBodyBlock(branches->first));
  llvm::MapVector<StringAttr, EnableOp> elseEnables =
      getDirectEnables(design::getBodyBlock(branches->second));
  for (auto [name, thenEnable] : thenEnables) {
    auto elseEnable = elseEnables.find(name);
    if (elseEnable != elseEnables.end() &&
        isSameEnable(thenEnable, elseEnable->second))
      common.push_back({thenEnable, elseEnable->second});
  }
  return common;
}

/// The enables that end a sequence, last first, as far as each would be the
/// last enable once those after it were gone: through the sequences that end
/// it, past those that are or become empty and past statements that do
/// nothing (`doesNothing`), up to the first statement of another kind. Read
/// one at a time, so that comparing two tails costs what they share.
class TrailingEnables {
public:
  explicit TrailingEnables(Operation *seq) { pushLast(seq, /*nested=*/false); }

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
      if (isSequence(current)) {
        pending.push_back(current->getPrevNode());
        pushLast(current, /*nested=*/true);
        continue;
      }
      if (!doesNothing(current))
        break;
      pending.push_back(current->getPrevNode());
    }
    pending.clear();
    return {};
  }

  /// The sequences nested in the first that the tail entered, outermost
  /// first.
  ArrayRef<Operation *> getEntered() const { return entered; }

private:
  void pushLast(Operation *seq, bool nested) {
    if (nested)
      entered.push_back(seq);
    if (Block *body = design::getBodyBlock(seq); body && !body->empty())
      pending.push_back(&body->back());
  }

  SmallVector<Operation *> pending;
  SmallVector<Operation *> entered;
};

/// The pairs of enables, the then branch's first and the earliest first,
/// that end the sequences making up both branches of `op` alike; none when
/// the branches are not such sequences. `tails` takes what was read of each
/// branch.
template <typename SeqT>
static SmallVector<std::pair<EnableOp, EnableOp>> getSharedTrailingEnables(
    IfInterface op,
    std::optional<std::pair<TrailingEnables, TrailingEnables>> &tails) {
  SmallVector<std::pair<EnableOp, EnableOp>> common;
  auto branches = getSoleBranchOperators<SeqT>(op);
  if (!branches)
    return common;
  tails.emplace(TrailingEnables(branches->first),
                TrailingEnables(branches->second));
  while (true) {
    EnableOp thenEnable = tails->first.next();
    EnableOp elseEnable = tails->second.next();
    if (!thenEnable || !elseEnable || !isSameEnable(thenEnable, elseEnable))
      break;
    common.push_back({thenEnable, elseEnable});
  }
  std::reverse(common.begin(), common.end());
  return common;
}

/// Runs `hoist` on `op` and, when `op` stands in a parallel block, on every
/// other conditional of kind `IfT` of the block: what they hoist arrives in
/// the block in one rewrite, so that the block is read once for what may
/// move into it rather than once per conditional. `hoist` takes the
/// conditional and the groups enabled directly in the block (null outside
/// one).
template <typename IfT>
static void
hoistAcrossBlock(IfT op,
                 function_ref<void(IfT, llvm::DenseSet<StringAttr> *)> hoist) {
  Operation *parent = op->getParentOp();
  if (!isParallel(parent)) {
    hoist(op, nullptr);
    return;
  }
  Block *body = design::getBodyBlock(parent);
  llvm::DenseSet<StringAttr> names = getDirectNames(body);
  for (Operation *statement = &body->front(); statement;) {
    Operation *next = statement->getNextNode();
    if (auto conditional = dyn_cast<IfT>(statement))
      hoist(conditional, &names);
    statement = next;
  }
}

/// Hoists the set of enables that the parallel blocks making up both
/// branches have in common out of the conditional: into the parallel block
/// of that kind around it where that enables none of them yet, or else into
/// a new one beside it:
///
///   if %c { par { enable @A  enable @B } }
///   else  { par { enable @B  enable @C } }
///   =>  par { if %c { par { enable @A } } else { par { enable @C } }
///             enable @B }
///
/// Either branch runs @B in parallel with the rest of it, so running @B in
/// parallel with the conditional does the same. In a parallel block, the
/// first conditional visited that has enables to hoist hoists those of
/// every conditional of the block.
template <typename IfT, typename ParT>
struct HoistSharedParallelEnables : public OpRewritePattern<IfT> {
  HoistSharedParallelEnables(MLIRContext *context)
      : OpRewritePattern<IfT>(context) {
    this->setDebugName("HoistSharedParallelEnables");
  }

  LogicalResult matchAndRewrite(IfT op,
                                PatternRewriter &rewriter) const override {
    if (getSharedParallelEnables<ParT>(op).empty())
      return failure();
    hoistAcrossBlock<IfT>(
        op, [&](IfT conditional, llvm::DenseSet<StringAttr> *names) {
          SmallVector<std::pair<EnableOp, EnableOp>> common =
              getSharedParallelEnables<ParT>(conditional);
          if (common.empty())
            return;
          bool intoParent =
              names && isa<ParT>(conditional->getParentOp()) &&
              llvm::none_of(common, [&](auto pair) {
                return names->contains(design::getEnabledGroupName(pair.first));
              });
          Hoist<ParT> hoist(conditional, intoParent, rewriter);
          for (auto [thenEnable, elseEnable] : common) {
            if (intoParent)
              names->insert(design::getEnabledGroupName(elseEnable));
            hoistEnable(elseEnable, thenEnable, conditional.getLoc(), rewriter);
          }
          hoist.finish(*getSoleBranchOperators<ParT>(conditional), {});
        });
    return success();
  }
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
/// same. In a parallel block, the first conditional visited that has
/// enables to hoist hoists those of every conditional of the block.
template <typename IfT, typename SeqT>
struct HoistSharedTrailingEnables : public OpRewritePattern<IfT> {
  HoistSharedTrailingEnables(MLIRContext *context)
      : OpRewritePattern<IfT>(context) {
    this->setDebugName("HoistSharedTrailingEnables");
  }

  LogicalResult matchAndRewrite(IfT op,
                                PatternRewriter &rewriter) const override {
    std::optional<std::pair<TrailingEnables, TrailingEnables>> tails;
    if (getSharedTrailingEnables<SeqT>(op, tails).empty())
      return failure();
    hoistAcrossBlock<IfT>(
        op, [&](IfT conditional, llvm::DenseSet<StringAttr> *) {
          std::optional<std::pair<TrailingEnables, TrailingEnables>> tails;
          SmallVector<std::pair<EnableOp, EnableOp>> common =
              getSharedTrailingEnables<SeqT>(conditional, tails);
          if (common.empty())
            return;
          Hoist<SeqT> hoist(conditional,
                            isa_and_nonnull<SeqT>(conditional->getParentOp()),
                            rewriter);
          for (auto [thenEnable, elseEnable] : common)
            hoistEnable(elseEnable, thenEnable, conditional.getLoc(), rewriter);
          SmallVector<Operation *> emptied(tails->first.getEntered());
          llvm::append_range(emptied, tails->second.getEntered());
          hoist.finish(*getSoleBranchOperators<SeqT>(conditional), emptied);
        });
    return success();
  }
};

void IfOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                       MLIRContext *context) {
  patterns.add<EmptyIfBody, HoistSharedParallelEnables<IfOp, ParOp>,
               HoistSharedTrailingEnables<IfOp, SeqOp>>(context);
}

void StaticIfOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                             MLIRContext *context) {
  patterns.add<EmptyStaticIfBody,
               HoistSharedParallelEnables<StaticIfOp, StaticParOp>,
               HoistSharedTrailingEnables<StaticIfOp, StaticSeqOp>>(context);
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
  EmptyWhileBody(MLIRContext *context)
      : EmptyConditionalBody(context, "EmptyWhileBody") {}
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
    for (Operation *repeat : repeats)
      design::collectAllNestedReferences(repeat, leftovers.groupNames);
    eraseAll(component, repeats, leftovers, rewriter);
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
